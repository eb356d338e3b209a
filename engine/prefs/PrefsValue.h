#pragma once
// One value of the preferences store as the game sees it, and how a stored row becomes one.
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

enum class PrefsKind { Int, Float, String };

struct PrefsValue {
    PrefsKind kind = PrefsKind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

// The name of kind in the file's kind column: "int", "float" or "string".
const char* PrefsKindName(PrefsKind kind);

// Reads the row's value (column valueColumn of st) stored under kind for key. Numbers out
// of range are clamped to the nearest int or float (INT_MIN/INT_MAX, -FLT_MAX/FLT_MAX),
// with a log line. A value the game can't use (another SQLite type than its kind, such as
// text or a blob in an 'int' row, or a NULL, which is also what SQLite makes of a NaN; an
// unknown kind) is left out with a log line, so the key reads as absent and the caller's
// default is used; the row itself stays in the file until the game writes the key. A
// whole number in a 'float' row is read as a float.
std::optional<PrefsValue> ReadStoredValue(sqlite3_stmt* st, int valueColumn, std::string_view kind,
                                          std::string_view key);
