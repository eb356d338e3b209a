/*
 * Reads a mapping file line by line and hands the usable lines to SDL. A line is trimmed, checked
 * by Problem, compared with the running platform and only then given to SDL; the first step that
 * turns it away decides which counter of the result goes up. Blank lines and comments are not
 * counted.
 */
#include "engine/desktop/ControllerMappings.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"

namespace {
// Keeps empty fields inside the line, so positions hold: "a,,b," is cut into "a", "", "b", "" and
// only the last is dropped. An empty line gives no fields.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The format ends each line with a comma: the empty field after it is no binding.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// Also takes off the '\r' of Windows line ends, which after a closing comma would count as a field
// and fail as a binding.
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string PlatformOf(const std::vector<std::string>& fields) {
    for (const std::string& f : fields)
        if (f.rfind("platform:", 0) == 0) return f.substr(9);
    // No platform field: LoadFile takes the line on every system.
    return "";
}
}  // namespace

std::string ControllerMappings::Problem(const std::string& line) {
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 3) return "fewer than three fields (GUID, name, bindings)";
    const std::string& guid = fields[0];
    if (guid.size() != 32) return "the GUID is not 32 hexadecimal digits";
    for (char c : guid)
        if (!std::isxdigit((unsigned char)c)) return "the GUID is not 32 hexadecimal digits";
    if (fields[1].empty()) return "the controller has no name";
    for (size_t i = 2; i < fields.size(); ++i) {
        // The first colon divides name from value, so the value may hold more colons. "a:" fails
        // because colon + 1 is 2, the field's size.
        size_t colon = fields[i].find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == fields[i].size())
            return "the binding \"" + fields[i] + "\" is not name:value";
    }
    return "";
}

ControllerMappingsResult ControllerMappings::LoadFile(const std::string& path) {
    ControllerMappingsResult result;
    std::ifstream in(path);
    if (!in) {
        if (errno != ENOENT)
            Debug::LogWarning("Controller mappings not read: " + path + ": " +
                              std::strerror(errno));
        return result;
    }
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(lineNumber);
        if (std::string why = Problem(line); !why.empty()) {
            Debug::LogWarning("Controller mapping skipped: " + where + ": " + why);
            ++result.skipped;
            continue;
        }
        const std::string platform = PlatformOf(SplitFields(line));
        if (!platform.empty() && platform != SDL_GetPlatform()) {
            ++result.otherPlatform;
            continue;
        }
        // SDL returns 1 for a new mapping, 0 for a replaced one and -1 on failure, so both 0 and 1
        // count as added.
        if (SDL_GameControllerAddMapping(line.c_str()) < 0) {
            Debug::LogWarning("Controller mapping skipped: " + where + ": " + SDL_GetError());
            ++result.skipped;
            continue;
        }
        ++result.added;
    }
    Debug::Log("Controller mappings: " + std::to_string(result.added) + " added from " + path +
               (result.skipped ? ", " + std::to_string(result.skipped) + " lines skipped" : ""));
    return result;
}
