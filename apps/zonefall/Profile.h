#pragma once
#include <string>
#include <vector>

// The folders follow the XDG base-directory rules: a variable is used only when it holds an
// absolute path (a relative one is ignored, as the rules say), else the folder under the
// home directory ($HOME, else the account's home from the password database).

// The profile folder: $XDG_DATA_HOME/zonefall, else ~/.local/share/zonefall.
std::string DefaultProfileFolder();
// Where derived data (the map's navigation mesh) is cached: $XDG_CACHE_HOME/zonefall,
// else ~/.cache/zonefall; empty when no home can be found (no cache is kept).
std::string DefaultCacheFolder();
// The user's own settings files (gamecontrollerdb.txt): $XDG_CONFIG_HOME/zonefall, else
// ~/.config/zonefall; empty when no home can be found.
std::string DefaultConfigFolder();
// The preferences store's files in a profile folder: prefs.db and SQLite's -wal and -shm.
std::vector<std::string> PrefsStoreFiles(const std::string& folder);
