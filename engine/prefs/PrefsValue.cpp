/*
 * Turns one row of the preferences store into a typed value. ReadStoredValue matches the row's
 * kind text against the type SQLite reports for the column, then hands numbers to ReadInt or
 * ReadFloat, which clamp what doesn't fit. A mismatch ends in a log line and an empty optional,
 * while a clamped number is logged but still returned.
 */
#include "engine/prefs/PrefsValue.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"

namespace {
const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
    }
    return "null";
}

// Nine significant digits are enough to tell any two floats apart, and even a long result such as
// -1.79769313e+308 fits the buffer.
std::string NumberText(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

void LogLeftOut(std::string_view key, std::string_view kind, const std::string& why) {
    Debug::LogWarning("Preferences store: key '" + std::string(key) + "' (" + std::string(kind) +
                      ") holds " + why + "; it reads as absent");
}

void LogClamped(std::string_view key, const std::string& stored, const std::string& read) {
    Debug::LogWarning("Preferences store: key '" + std::string(key) + "' holds " + stored +
                      ", out of range; it reads as " + read);
}

std::optional<PrefsValue> ReadInt(sqlite3_stmt* st, int col, std::string_view key) {
    sqlite3_int64 stored = sqlite3_column_int64(st, col);
    PrefsValue v;
    v.kind = PrefsKind::Int;
    // Compared while still 64 bits wide, since narrowing first would lose the high bits: a stored
    // 3000000000 reads as 2147483647.
    if (stored > INT_MAX || stored < INT_MIN) {
        v.i = stored > INT_MAX ? INT_MAX : INT_MIN;
        LogClamped(key, std::to_string(stored), std::to_string(v.i));
    } else {
        v.i = (int)stored;
    }
    return v;
}

std::optional<PrefsValue> ReadFloat(sqlite3_stmt* st, int col, std::string_view key) {
    double stored = sqlite3_column_double(st, col);
    PrefsValue v;
    v.kind = PrefsKind::Float;
    // Converting a double beyond the float range is undefined in C++, so it is clamped instead; an
    // infinity takes this path too and keeps its sign.
    if (std::fabs(stored) > FLT_MAX) {
        v.f = stored > 0 ? FLT_MAX : -FLT_MAX;
        LogClamped(key, NumberText(stored), NumberText(v.f));
    } else {
        v.f = (float)stored;
    }
    return v;
}
}  // namespace

const char* PrefsKindName(PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int:
            return "int";
        case PrefsKind::Float:
            return "float";
        case PrefsKind::String:
            return "string";
    }
    return "int";
}

std::optional<PrefsValue> ReadStoredValue(sqlite3_stmt* st, int col, std::string_view kind,
                                          std::string_view key) {
    // Read before the value itself, because SQLite's value calls may convert the column and leave
    // its reported type undefined.
    int type = sqlite3_column_type(st, col);
    if (kind == "int") {
        if (type == SQLITE_INTEGER) return ReadInt(st, col, key);
    } else if (kind == "float") {
        // Another client may store a whole number as an integer; it is still a number.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) return ReadFloat(st, col, key);
    } else if (kind == "string") {
        if (type == SQLITE_TEXT) {
            // The text is fetched before its byte count, the order SQLite asks for; the explicit
            // length keeps zero bytes inside the string.
            const unsigned char* t = sqlite3_column_text(st, col);
            return PrefsValue{PrefsKind::String, 0, 0,
                              std::string((const char*)t, sqlite3_column_bytes(st, col))};
        }
    } else {
        LogLeftOut(key, kind, "a value of an unknown kind");
        return std::nullopt;
    }
    // Reached when the kind is known but the type doesn't fit it, for example 2.0 stored as a real
    // number in an 'int' row.
    LogLeftOut(key, kind, SqliteTypeName(type));
    return std::nullopt;
}
