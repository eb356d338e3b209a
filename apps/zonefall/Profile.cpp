#include "Profile.h"

#include <cstdlib>

std::string DefaultProfileFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zonefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zonefall";
    return "./zonefall-profile";
}

std::string DefaultCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zonefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/zonefall";
    return "";
}

std::vector<std::string> PrefsStoreFiles(const std::string& folder) {
    std::string db = folder + "/prefs.db";
    return {db, db + "-wal", db + "-shm"};
}
