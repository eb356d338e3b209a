#pragma once
// Looking at and preparing prefs.db files in tests with the SQLite library alone, and
// reading what the store logged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"

// Rows of the prefs table as "key|kind|value", in key order.
inline std::vector<std::string> Rows(const std::string& file) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(st, 2);
        out.push_back(std::string((const char*)sqlite3_column_text(st, 0)) + "|" +
                      (const char*)sqlite3_column_text(st, 1) + "|" +
                      (value ? (const char*)value : "NULL"));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Runs sql on file with a connection of its own; true when every statement succeeded.
inline bool RunSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A profile with a player's progress in folder, written and closed by the store.
inline void WriteProfile(const std::string& folder) {
    auto s = PrefsStore::Open(folder);
    s->SetInt("Coin", 5000);
    s->SetInt("Rank", 3);
    s->SetString("NAME", "Ada");
}

// Files in folder whose name says they were moved aside as damaged.
inline int FilesMovedAside(const std::filesystem::path& folder) {
    int n = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

// How many captured log lines contain needle.
inline long LogLinesWith(const LogCapture& log, std::string_view needle) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](auto& l) { return l.second.find(needle) != std::string::npos; });
}

// A connection of another program, holding whatever its statements leave it holding.
struct OtherProgram {
    sqlite3* db = nullptr;
    OtherProgram(const std::string& file, const std::vector<std::string>& statements) {
        sqlite3_open(file.c_str(), &db);
        for (auto& sql : statements)
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    ~OtherProgram() { Release(); }
    void Release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};
