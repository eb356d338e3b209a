#pragma once
// The run's cache folder: where the scenes keep what they make once and reuse in later runs
// (the match map, its navigation mesh, the synthesised sounds). A setting of one run, so a
// test's folder never reaches the next Runtime.
#include <string>

#include "engine/core/Runtime.h"

class CacheFolder : public EngineSystem {
  public:
    // Empty: every run makes everything afresh.
    std::string path;
};
