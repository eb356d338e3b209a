/*
 * Sends each log message to stderr, if enabled, and then to the registered sinks in the order they
 * were added. One mutex guards the sink list, the id counter and the stderr switch.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int next = 1;
    bool toStderr = true;
};
Sinks& S() {
    // Built on first use, so logging also works from other static initialisers.
    static Sinks s;
    return s;
}
void Emit(LogLevel level, std::string_view msg) {
    Sinks& s = S();
    // Sinks are called on a copy, outside the lock, so one may log or add and remove sinks without
    // deadlock. A sink removed meanwhile can still get this message.
    std::vector<LogSink> copy;
    bool err;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
        err = s.toStderr;
    }
    if (err) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // A string_view need not end in a zero, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", prefix, (int)msg.size(), msg.data());
    }
    for (auto& sink : copy) sink(level, msg);
}
}  // namespace

namespace Debug {
void Log(std::string_view m) {
    Emit(LogLevel::Info, m);
}
void LogWarning(std::string_view m) {
    Emit(LogLevel::Warning, m);
}
void LogError(std::string_view m) {
    Emit(LogLevel::Error, m);
}
int AddSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(S().mutex);
    int id = S().next++;
    S().sinks.emplace_back(id, std::move(sink));
    return id;
}
void RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto& v = S().sinks;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].first == id) {
            v.erase(v.begin() + i);
            break;
        }
}
void SetStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().toStderr = enabled;
}
}  // namespace Debug

int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Unsigned, so bytes above 127 are not sign-extended. The product wraps at 32 bits and the
    // result may be negative: an empty name gives -2128831035.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return (int)h;
}
