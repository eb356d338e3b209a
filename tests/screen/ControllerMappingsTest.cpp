// The player's gamecontrollerdb.txt: good lines reach SDL, bad ones are skipped with a line
// naming the file and line, lines for other systems are left alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/desktop/ControllerMappings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

TEST(ControllerMappings, WhatMakesALineUnusable) {
    struct Case {
        const char* line;
        const char* problem;  // part of the reason, "" when usable
    };
    // A usable line has a GUID of 32 hex digits, a name and at least one binding; the platform
    // field and the final comma may be left out. The short GUID here has 31 digits, and the next
    // has 32 characters but ends in zzz. A trailing comma adds no field, so "GUID,Test Pad,"
    // counts as two.
    const Case cases[] = {
        {"03000000de280000ff11000001000000,Test Pad,a:b0,b:b1,platform:Linux,", ""},
        {"03000000de280000ff11000001000000,Test Pad,a:b0", ""},
        {"03000000de280000ff1100000100000,Short Guid,a:b0,", "GUID"},
        {"03000000de280000ff11000001000zzz,Not Hex,a:b0,", "GUID"},
        {"03000000de280000ff11000001000000,,a:b0,", "no name"},
        {"03000000de280000ff11000001000000,Test Pad,", "fewer than three"},
        {"03000000de280000ff11000001000000,Test Pad,a:b0,leftx,", "\"leftx\""},
        {"03000000de280000ff11000001000000,Test Pad,a:,", "\"a:\""},
        {"just some words", "fewer than three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string why = ControllerMappings::Problem(c.line);
        // The empty case needs its own exact comparison: searching for "" succeeds in every
        // string, so a usable line reported as bad would pass the other branch.
        if (*c.problem == 0)
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.problem), std::string::npos) << why;
    }
}

TEST(ControllerMappings, BadLinesAreSkippedWithALineAndGoodOnesAdded) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    TempDir dir;
    const std::string path = dir.str() + "/gamecontrollerdb.txt";
    {
        // The stream lives in its own block so that it is flushed and closed before LoadFile opens
        // the same path.
        std::ofstream f(path);
        f << "# Mappings of my own\n"
             "\n"
             "03000000de280000ff11000001000000,Desk Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n"
             "03000000de28zzzzff11000001000000,Broken Pad,a:b0,platform:Linux,\n"
             "03000000de280000ff11000002000000,Half Pad,a:b0,leftx,platform:Linux,\n"
             "03000000de280000ff11000003000000,Other System Pad,a:b0,platform:Windows,\n";
    }
    LogCapture log;
    ControllerMappingsResult r = ControllerMappings::LoadFile(path);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.otherPlatform, 1);
    // Line numbers start at 1 and include the comment and the blank line, so the broken GUID is
    // reported at 4 although it is the second mapping.
    EXPECT_TRUE(log.Contains("Controller mapping skipped: " + path + ":4: the GUID"));
    EXPECT_TRUE(log.Contains("Controller mapping skipped: " + path + ":5: the binding"));
    EXPECT_FALSE(log.Contains(":6:")) << "another system's line is no fault";
    // Asks SDL itself, since the returned count alone would not show that the mapping arrived. The
    // string belongs to the caller and goes back through SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(
        SDL_JoystickGetGUIDFromString("03000000de280000ff11000001000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Desk Pad"), std::string::npos);
    SDL_free(mapping);

    // No file is the usual case: nothing said, nothing added.
    LogCapture quiet;
    EXPECT_EQ(ControllerMappings::LoadFile(dir.str() + "/none.txt").added, 0);
    EXPECT_TRUE(quiet.lines.empty());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
