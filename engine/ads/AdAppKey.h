#pragma once
// The ad provider's application key: exactly 9 lowercase hexadecimal digits.
#include <string_view>

namespace AdAppKey {
inline constexpr size_t kLength = 9;
bool IsWellFormed(std::string_view key);
}  // namespace AdAppKey
