#pragma once
// Debug log with pluggable sinks. Tests add a capturing sink.
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
// Returns an id for RemoveSink.
int AddSink(LogSink sink);
void RemoveSink(int id);
// The default sink writes to stderr; headless runs may silence it.
void SetStderrEnabled(bool enabled);
}  // namespace Debug

// Name hash of animation parameters and states (32-bit FNV-1a).
int StringToHash(std::string_view name);
