/*
 * Runs an https server as a child process for as long as one object lives. The constructor writes
 * the body to a temporary file, starts the script with its standard output tied to a pipe, and
 * blocks until the script prints its port as the first line. The destructor ends the process and
 * waits for it, so no zombie stays behind and the directory member outlives the server that uses
 * it.
 */
#pragma once
// The https test server (data/https_server.py) run by python3 with the certificate and
// key committed beside it: a self-signed certificate for 127.0.0.1 that no system trusts.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

class HttpsTestServer {
  public:
    static std::string DataPath(const std::string& name) {
        std::string here = __FILE__;
        return here.substr(0, here.rfind('/')) + "/data/" + name;
    }
    static std::string Certificate() { return DataPath("self-signed-cert.pem"); }

    // Serves body; port() is 0 when python3 did not start it.
    explicit HttpsTestServer(const std::vector<uint8_t>& body) {
        const std::string bodyPath = dir_.str() + "/body.png";
        if (FILE* f = std::fopen(bodyPath.c_str(), "wb")) {
            std::fwrite(body.data(), 1, body.size(), f);
            std::fclose(f);
        }
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = DataPath("https_server.py"), key = DataPath("self-signed-key.pem"),
                    cert = Certificate();
        char* argv[] = {(char*)"python3", script.data(),           cert.data(),
                        key.data(),       (char*)bodyPath.c_str(), nullptr};
        // With pid_ at -1 the read loop and the destructor both leave the process alone.
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        // Waits up to ten seconds for each byte. If the script dies early, read returns 0 because
        // the parent has closed its own copy of the write end; otherwise the loop would sit out
        // the timeout.
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        // An empty line converts to 0, the value that tells callers the start failed.
        port_ = std::atoi(line.c_str());
    }
    ~HttpsTestServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }

  private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
