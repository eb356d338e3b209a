#pragma once
// Game-controller mappings of the player's own: a gamecontrollerdb.txt (SDL's mapping format,
// one controller a line: GUID,name,button:binding,...,platform:Linux) added on top of the
// database built into SDL, so a pad SDL does not know can be described by its owner.
#include <string>

struct ControllerMappingsResult {
    int added = 0;          // lines SDL took (new controllers or replaced mappings)
    int skipped = 0;        // malformed lines, each named in one log line
    int otherPlatform = 0;  // well-formed lines for another operating system
};

namespace ControllerMappings {
// Adds the mappings of the file at path. A missing file is no error (nothing is added,
// nothing logged); an unreadable one is one warning. Blank lines and lines starting with
// '#' are comments. A malformed line is skipped with a warning naming the file and line.
// Needs SDL's game-controller subsystem started.
ControllerMappingsResult LoadFile(const std::string& path);
// Why one mapping line cannot be used ("" when it can): the GUID is not 32 hex digits,
// the name is empty, or a binding is not name:value.
std::string Problem(const std::string& line);
}  // namespace ControllerMappings
