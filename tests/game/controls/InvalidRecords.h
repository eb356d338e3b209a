#pragma once
// Stored texts that are not control records: the parser refuses each, and the layout keeps
// the copy in place for each with one log line.
inline const char* const kInvalidRecords[] = {
    "{}",
    "[]",
    R"({"pos":"100,200","scale":1,"alpha":1})",
    R"({"pos":{"x":NaN,"y":1,"z":0},"scale":1,"alpha":1})",
    R"({"pos":{"x":1e999,"y":1,"z":0},"scale":1,"alpha":1})",
    R"({"pos":{"x":1,"y":1,"z":0},"scale":0,"alpha":1})",
    R"({"pos":{"x":1,"y":1,"z":0},"sca)",
};
