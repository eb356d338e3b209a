#pragma once
// Scripted input files (--input): JSON lines that drive the virtual controls at set times.
//
//   {"t": 1.5, "axis": "Vertical", "value": 1}     the axis holds 1 from 1.5 s on
//   {"t": 2.0, "button": "Jump", "down": true}     held from 2.0 s until its "down": false
//
// t counts seconds since the run began and never goes backwards; blank lines are skipped.
#include <string>
#include <vector>

class ScriptedInput;

struct InputCue {
    double t = 0;
    bool axis = false;  // an axis value, else a button going down or up
    std::string control;
    float value = 0;
    bool down = false;
};

struct InputScript {
    std::vector<InputCue> cues;
    // Empty when every line was read; else one line naming the file, the line and the fault.
    std::string error;
};

// Reads the file at path, checking each line against the controls the bindings name.
InputScript ReadInputScript(const std::string& path, const std::vector<std::string>& axes,
                            const std::vector<std::string>& buttons);
// Parses the text of a file; source names it in the error.
InputScript ParseInputScript(const std::string& text, const std::string& source,
                             const std::vector<std::string>& axes,
                             const std::vector<std::string>& buttons);
// Adds every cue to the scripted input's timeline.
void ScheduleInputScript(const InputScript& script, ScriptedInput& scripted);
