#include "Profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return pw->pw_dir;
    return "";
}

// $variable/zonefall when the variable holds an absolute path, else ~/underHome/zonefall.
std::string XdgFolder(const char* variable, const char* underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return std::string(xdg) + "/zonefall";
    std::string home = HomeFolder();
    if (home.empty()) return "";
    return home + "/" + underHome + "/zonefall";
}
}  // namespace

std::string DefaultProfileFolder() {
    std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share");
    // With no home at all the profile still has to live somewhere the run can write.
    return folder.empty() ? "/tmp/zonefall-profile-" + std::to_string(getuid()) : folder;
}

std::string DefaultCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::string DefaultConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::vector<std::string> PrefsStoreFiles(const std::string& folder) {
    std::string db = folder + "/prefs.db";
    return {db, db + "-wal", db + "-shm"};
}
