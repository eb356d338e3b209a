// Stored values another client (or an older build) left in prefs.db: numbers out of
// range read clamped, values the game can't use read as absent; each says so once.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
struct StoredRowsFixture : ::testing::Test {
    TempDir dir;
    std::string file = dir.str() + "/prefs.db";
    // Opens the store over a file holding exactly the row (key, kind, value SQL literal).
    std::unique_ptr<PrefsStore> OpenWith(const std::string& key, const std::string& kind,
                                         const std::string& literal) {
        EXPECT_TRUE(RunSql(file,
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT "
                           "NULL CHECK(kind IN ('int','float','string')), value);"
                           "INSERT OR REPLACE INTO prefs VALUES('" +
                               key + "', '" + kind + "', " + literal + ");"));
        return PrefsStore::Open(dir.str());
    }
};
}  // namespace

TEST_F(StoredRowsFixture, NumbersOutOfRangeReadClampedWithOneLogLine) {
    struct Case {
        const char* kind;
        const char* stored;
        double read;
        bool logged;
    } cases[] = {
        {"int", "2147483647", INT_MAX, false},
        {"int", "2147483648", INT_MAX, true},
        {"int", "-2147483648", INT_MIN, false},
        {"int", "-2147483649", INT_MIN, true},
        {"int", "9223372036854775807", INT_MAX, true},
        {"int", "-9223372036854775808", INT_MIN, true},
        {"int", "1000000000000", INT_MAX, true},
        {"int", "-1000000000000", INT_MIN, true},
        {"float", "0.6", 0.6f, false},
        {"float", "1e39", FLT_MAX, true},
        {"float", "-1e39", -FLT_MAX, true},
        {"float", "9e999", FLT_MAX, true},  // SQLite reads it as infinity
        {"float", "1e-50", 0.f, false},
        {"float", "2", 2.f, false},  // a whole number another client stored as an integer
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.stored);
        LogCapture log;
        auto s = OpenWith("K", c.kind, c.stored);
        if (std::string_view(c.kind) == "int")
            EXPECT_EQ(s->GetInt("K"), (int)c.read);
        else
            EXPECT_EQ(s->GetFloat("K"), (float)c.read);
        EXPECT_EQ(LogLinesWith(log, "'K'"), c.logged ? 1 : 0);
    }
}

TEST_F(StoredRowsFixture, ValuesOfAnotherTypeReadAsAbsentAndStayInTheFile) {
    struct Case {
        const char* kind;
        const char* stored;
        const char* row;  // the row as the file still holds it after a flush of other keys
    } cases[] = {
        {"int", "'42'", "K|int|42"},
        {"int", "x'00ff'", nullptr},
        {"int", "3.5", "K|int|3.5"},
        {"int", "NULL", "K|int|NULL"},
        {"float", "'fast'", "K|float|fast"},
        {"float", "NULL", "K|float|NULL"},  // what SQLite stores for a NaN
        {"string", "7", "K|string|7"},
        {"string", "x'414243'", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.stored);
        LogCapture log;
        auto s = OpenWith("K", c.kind, c.stored);
        EXPECT_FALSE(s->HasKey("K"));
        EXPECT_EQ(s->GetInt("K", 9), 9);
        EXPECT_EQ(s->GetFloat("K", 9.f), 9.f);
        EXPECT_EQ(s->GetString("K", "d"), "d");
        EXPECT_EQ(LogLinesWith(log, "'K'"), 1);
        s->SetInt("Other", 1);
        EXPECT_TRUE(s->Flush());
        auto rows = Rows(file);
        EXPECT_EQ(rows.size(), 2u);
        if (c.row) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end());
        }
        ASSERT_TRUE(RunSql(file, "DELETE FROM prefs;"));
    }
}
