#pragma once
// A cache folder shared by the test programs of one build (set by CTest in
// ZONEFALL_TEST_CACHE), so the match map's navigation mesh is built once, not once per test
// process. Run by hand, a program gets a fresh folder of its own.
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

inline std::string SharedTestCache() {
    if (const char* dir = std::getenv("ZONEFALL_TEST_CACHE"); dir && *dir) return dir;
    static TempDir own;
    return own.str();
}
