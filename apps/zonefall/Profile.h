#pragma once
#include <string>

// The profile folder: $XDG_DATA_HOME/zonefall, else ~/.local/share/zonefall.
std::string DefaultProfileFolder();
