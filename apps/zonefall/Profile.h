#pragma once
#include <string>
#include <vector>

// The profile folder: $XDG_DATA_HOME/zonefall, else ~/.local/share/zonefall.
std::string DefaultProfileFolder();
// Where derived data (the map's navigation mesh) is cached: $XDG_CACHE_HOME/zonefall,
// else ~/.cache/zonefall; empty when neither can be found (no cache is kept).
std::string DefaultCacheFolder();
// The preferences store's files in a profile folder: prefs.db and SQLite's -wal and -shm.
std::vector<std::string> PrefsStoreFiles(const std::string& folder);
