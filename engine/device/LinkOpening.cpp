/*
 * Checks an address, then starts the opener as a child process with that address as its argument.
 * Open calls Problem first, so a refused address starts nothing; Problem gives the first reason
 * that applies.
 */
#include "engine/device/LinkOpening.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

extern char** environ;

namespace LinkOpening {
namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The scheme is compared without regard to case, as addresses allow.
bool AllowedScheme(std::string_view url) {
    std::string lower;
    for (char c : url.substr(0, std::min<size_t>(url.size(), 8)))
        lower += (char)((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return StartsWith(lower, "https://") || StartsWith(lower, "http://") ||
           StartsWith(lower, "market:");
}
}  // namespace

std::string Problem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxLength) return "the address is longer than 2048 bytes";
    // Unsigned, so bytes from 0x80 up are not taken for negative values and refused as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
    if (!AllowedScheme(url)) return "only https:, http: and market: addresses are opened";
    return "";
}

Result Open(const std::string& url) {
    if (std::string why = Problem(url); !why.empty()) {
        Debug::LogWarning("Link not opened: " + why);
        return Result::Refused;
    }
    std::string program = kOpener;
    // argv needs writable strings, so both are copied into locals that outlive the spawn call.
    std::string arg = url;
    std::vector<char*> argv = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned, not left in errno.
    const int rc = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Debug::LogWarning(std::string("Link not opened: ") + kOpener + " could not start (" +
                          std::strerror(rc) + ")");
        return Result::OpenerFailed;
    }
    // Reaped in the background: opening a link never waits, and quitting does not either.
    std::thread([pid] {
        // Waiting keeps the finished child from staying a zombie; a wait interrupted by a signal
        // is repeated.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Means the opener started, not that it managed to show the address.
    return Result::Opened;
}
}  // namespace LinkOpening
