/*
 * Checks the length first, then each character; uppercase A to F is refused.
 */
#include "engine/ads/AdAppKey.h"

#include <algorithm>

bool AdAppKey::IsWellFormed(std::string_view key) {
    return key.size() == kLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
