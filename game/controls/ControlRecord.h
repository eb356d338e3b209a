#pragma once
// ControlRecord: the stored text of one control's place, size and opacity, e.g.
// {"pos":{"x":640,"y":360,"z":0},"scale":1,"alpha":0.5}. Members are written in that
// order, each float as the shortest text that reads back to the same 32-bit float.
#include <string>
#include <string_view>

// One control's record; all zero when created.
struct ControlRecordData {
    float pos[3] = {0, 0, 0};  // world position: screen pixels for the screen-space canvas
    float scale = 0;           // uniform scale
    float alpha = 0;           // opacity, 0..1
};

// The record's JSON text.
std::string WriteControlRecord(const ControlRecordData& record);
// Parses text into out; false (out untouched) unless text is one JSON object with finite
// numbers "pos" {"x","y","z"}, "scale" > 0 and "alpha". Other members are ignored.
bool ReadControlRecord(std::string_view text, ControlRecordData& out);
