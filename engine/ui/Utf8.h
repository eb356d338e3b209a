#pragma once
// UTF-8 helpers for UI text. Decoding never fails: every malformed, overlong, surrogate
// or truncated sequence reads as U+FFFD and consumes at least one byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace Utf8 {
inline constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point at s[pos] and advances pos past it (by 1 to 4 bytes).
uint32_t Next(std::string_view s, size_t& pos);
// Appends the UTF-8 encoding of cp (invalid code points append U+FFFD).
void Append(std::string& out, uint32_t cp);
// Copy of s with every invalid sequence replaced by U+FFFD.
std::string Sanitize(std::string_view s);
// True when s is valid UTF-8 (Sanitize would return it unchanged).
bool IsValid(std::string_view s);
// Number of code points (invalid bytes count as one U+FFFD each).
int CodePointCount(std::string_view s);
// Length in UTF-16 code units (code points above U+FFFF count two).
int Utf16Length(std::string_view s);
// Combining marks (Mn, Mc, Me in the scripts the game shows), variation selectors and
// joiners: code points drawn on the preceding character rather than as one of their own.
bool IsCombining(uint32_t cp);
}  // namespace Utf8
