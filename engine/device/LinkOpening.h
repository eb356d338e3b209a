#pragma once
// Opening a web or store link in the desktop's own opener ("xdg-open"), as a player's click
// on a link asks. Only https:, http: and market: addresses of at most 2048 bytes with no
// spaces or control characters are opened; the address is the opener's one argument (no
// shell ever reads it), and the opener's process is reaped in the background. A refused
// address or an opener that cannot start gives one log line and nothing else.
#include <string>
#include <string_view>

namespace LinkOpening {
enum class Result { Opened, Refused, OpenerFailed };

inline constexpr size_t kMaxLength = 2048;
// The program started with the address; found on PATH.
inline constexpr const char* kOpener = "xdg-open";

// Why `url` may not be opened, or "" when it may.
std::string Problem(std::string_view url);
// Starts the opener with `url` (after Problem); does not wait for it.
Result Open(const std::string& url);
}  // namespace LinkOpening
