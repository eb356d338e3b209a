/*
 * Turns JSON-lines text into a list of timed control changes, and later queues that list on a
 * ScriptedInput. A file is loaded whole and its text goes to the parser, which checks each
 * non-blank line with ReadCue and stops at the first fault. The result is all or nothing: either
 * every cue in time order, or no cues and an error that starts with the source name. Scheduling
 * does not look at the error; a failed script adds nothing because its cue list is empty.
 */
#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/ScriptedInput.h"

namespace {
using nlohmann::json;

bool Named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Empty when the object is a usable cue (written to cue), else what is wrong with it.
std::string ReadCue(const json& j, const std::vector<std::string>& axes,
                    const std::vector<std::string>& buttons, InputCue& cue) {
    if (!j.is_object()) return "a line must be one JSON object";
    // Unknown fields are refused rather than skipped, so a typo such as "vaule" is reported by
    // name.
    for (const auto& [key, value] : j.items())
        if (key != "t" && key != "axis" && key != "value" && key != "button" && key != "down")
            return "unknown field \"" + key + "\"";
    if (!j.contains("t")) return "missing field \"t\"";
    // The type test has to come first, since get<double>() throws on a string or a boolean.
    if (!j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
        return "\"t\" must be a number of seconds, 0 or more";
    // The cue is filled as fields pass, so after a later error it is half written;
    // ParseInputScript then drops it.
    cue.t = j["t"].get<double>();
    bool isAxis = j.contains("axis"), isButton = j.contains("button");
    // Equal flags cover both faults at once: neither name given (false, false) or both given
    // (true, true).
    if (isAxis == isButton) return "a line names either an \"axis\" or a \"button\"";
    const char* nameKey = isAxis ? "axis" : "button";
    if (!j[nameKey].is_string()) return std::string("\"") + nameKey + "\" must be a string";
    cue.axis = isAxis;
    cue.control = j[nameKey].get<std::string>();
    if (isAxis) {
        if (j.contains("down")) return "\"down\" belongs to a button";
        if (!j.contains("value")) return "missing field \"value\"";
        // Checked against the float range too: converting a larger double is undefined.
        if (!j["value"].is_number() || !(std::fabs(j["value"].get<double>()) <= FLT_MAX))
            return "\"value\" must be a number";
        cue.value = j["value"].get<float>();
        if (!Named(axes, cue.control))
            return "no axis is called \"" + cue.control + "\" (axes: " + Listed(axes) + ")";
    } else {
        if (j.contains("value")) return "\"value\" belongs to an axis";
        if (!j.contains("down")) return "missing field \"down\"";
        if (!j["down"].is_boolean()) return "\"down\" must be true or false";
        cue.down = j["down"].get<bool>();
        if (!Named(buttons, cue.control))
            return "no button is called \"" + cue.control + "\" (buttons: " + Listed(buttons) + ")";
    }
    return {};
}
}  // namespace

InputScript ParseInputScript(const std::string& text, const std::string& source,
                             const std::vector<std::string>& axes,
                             const std::vector<std::string>& buttons) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double lastT = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in an error matches the line in the file.
        ++number;
        // The \r matters because files are read in binary: an empty line ending in \r\n still
        // holds that character here.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            script.cues.clear();
            script.error = source + ":" + std::to_string(number) + ": " + why;
            return script;
        };
        json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) return fail("not valid JSON (a cut-off or malformed line)");
        InputCue cue;
        if (std::string why = ReadCue(j, axes, buttons, cue); !why.empty()) return fail(why);
        // Equal times pass, so several controls can change at once: 1, 1, 2 is accepted, while 1,
        // 2, 1.5 fails at the third.
        if (cue.t < lastT) return fail("\"t\" goes back in time, below the line before it");
        lastT = cue.t;
        script.cues.push_back(std::move(cue));
    }
    return script;
}

InputScript ReadInputScript(const std::string& path, const std::vector<std::string>& axes,
                            const std::vector<std::string>& buttons) {
    std::error_code ec;
    // On some systems a folder opens like a file and reads as empty, which would pass as a script
    // without cues. With ec a failed lookup gives false instead of throwing, and the open below
    // reports the problem.
    if (std::filesystem::is_directory(path, ec)) {
        InputScript script;
        script.error = path + ": a folder, not a file of input lines";
        return script;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        InputScript script;
        script.error = path + ": cannot read it: " + std::strerror(errno);
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseInputScript(text.str(), path, axes, buttons);
}

void ScheduleInputScript(const InputScript& script, ScriptedInput& scripted) {
    for (const InputCue& cue : script.cues) {
        ScriptedInput::Cue at = scripted.AtTime(cue.t);
        // The axis test comes first because down stays false in an axis cue, which would otherwise
        // be taken for a release.
        if (cue.axis)
            at.SetAxis(cue.control, cue.value);
        else if (cue.down)
            at.Press(cue.control);
        else
            at.Release(cue.control);
    }
}
