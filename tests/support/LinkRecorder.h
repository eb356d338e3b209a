#pragma once
// A recording "xdg-open" first on PATH for as long as it lives: each address the game opens
// is written as a line of a file, so tests see which page a button opened.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

struct LinkRecorder {
    TempDir dir;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string record = dir.str() + "/opened.txt";
    LinkRecorder() {
        const std::string script = dir.str() + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record << "'\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (dir.str() + ":" + oldPath).c_str(), 1);
    }
    ~LinkRecorder() { setenv("PATH", oldPath.c_str(), 1); }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    // The addresses opened so far, waiting up to 5 s for `expected` of them (the opener
    // runs as its own process).
    std::vector<std::string> Opened(size_t expected) const {
        std::vector<std::string> lines;
        for (int tries = 0; tries < 500; ++tries) {
            lines.clear();
            std::ifstream in(record);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
            if (lines.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }
};
