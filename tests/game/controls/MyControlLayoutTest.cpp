// The control layout: first start, loading and saving under "User", the editor's sliders and
// drags, and the match's loader placing the real controls like their copies.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/controls/OnLoadMyControls.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/game/controls/InvalidRecords.h"
#include "tests/game/controls/LayoutScene.h"

namespace {
// Counts the log lines that begin with the layout's prefix. rfind with position 0 can only match
// at the very start of the line.
int LayoutLines(const LogCapture& log) {
    int n = 0;
    for (auto& [level, line] : log.lines) n += line.rfind("Control layout:", 0) == 0;
    return n;
}
// One key's value as the profile's database file holds it ("" when absent).
std::string FileValue(const std::string& folder, const std::string& key) {
    std::string value;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    // Opens its own read-only connection, so it sees what has reached the file and not what
    // PlayerPrefs holds in memory. If opening or preparing fails, value stays empty.
    if (sqlite3_open_v2((folder + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The column's text belongs to the statement and is gone after finalize, so it is copied
        // into value first.
        if (sqlite3_step(st) == SQLITE_ROW) value = (const char*)sqlite3_column_text(st, 0);
    }
    // Both calls accept null, and the handle has to be closed even after a failed open, so they
    // run on every path.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}
}  // namespace

TEST(MyControlLayoutTest, TheFirstStartPlacesTheDefaultsStoresThemAndSetsTheKey) {
    LayoutScene s;
    s.Begin();
    EXPECT_EQ(PlayerPrefs::GetInt("DefaultSave"), 1);
    // Defaults sit at (-500, -200) and (-400, -200) from the screen's centre, scale 1.25.
    const float xs[] = {140, 240};
    for (size_t i = 0; i < s.copies.size(); ++i) {
        RectTransform* copy = s.copies[i];
        // The centre of the screen is (640, 360), so the first default lies at 640 - 500 = 140 and
        // 360 - 200 = 160.
        EXPECT_EQ(LayoutScene::Pos(copy), Vector3(xs[i], 160, 0)) << copy->name();
        EXPECT_EQ(copy->localScale(), Vector3(1.25f, 1.25f, 1)) << copy->name();
        // Place and size come from the defaults but the opacity does not: their groups have 0.4,
        // and the copies end up opaque.
        EXPECT_EQ(LayoutScene::Opacity(copy), 1.f) << copy->name();
        ControlRecordData r = LayoutScene::Stored(copy->name());
        EXPECT_EQ(r.pos[0], xs[i]);
        EXPECT_EQ(r.pos[1], 160.f);
        EXPECT_EQ(r.scale, 1.25f);
        EXPECT_EQ(r.alpha, 1.f);
    }
    EXPECT_FALSE(s.defaults->activeSelf());
    EXPECT_FALSE(s.layout->gameObject()->activeSelf()) << "the editor hides itself";
    EXPECT_EQ(s.layout->buttons.size(), 2u);
    // Each mover is linked to the layout during start-up; the scene itself does not set myControl.
    for (RectTransform* copy : s.copies)
        EXPECT_EQ(copy->GetComponent<UIMover>()->myControl, s.layout);
}

TEST(MyControlLayoutTest, StoringReachesTheProfileFileAtOnce) {
    // Declared before the scene so that it is destroyed after it, which keeps the folder in place
    // while the store still uses it.
    TempDir dir;
    LayoutScene s(LayoutOptions{.profile = dir.str()});
    s.Begin();
    // The file is read while the scene is still running, so the values cannot have been written
    // only at shutdown.
    EXPECT_EQ(FileValue(dir.str(), "DefaultSave"), "1");
    EXPECT_EQ(FileValue(dir.str(), "User_Jump"),
              R"({"pos":{"x":140,"y":160,"z":0},"scale":1.25,"alpha":1})");
    EXPECT_EQ(FileValue(dir.str(), "User_Fire1"),
              R"({"pos":{"x":240,"y":160,"z":0},"scale":1.25,"alpha":1})");
    // At canvas scale 1 a unit is a pixel: 140 + 10.5 = 150.5 and 160 - 3 = 157.
    s.copies[0]->anchoredPosition += Vector2(10.5f, -3);
    s.layout->Save();
    EXPECT_EQ(FileValue(dir.str(), "User_Jump"),
              R"({"pos":{"x":150.5,"y":157,"z":0},"scale":1.25,"alpha":1})");
}

TEST(MyControlLayoutTest, LoadedOpacityIsRaisedTo015WhenNearlyInvisible) {
    struct Case {
        float stored, loaded;
    };
    // The limit for raising is not 0.15 itself: 0.12 is raised, but 0.13 is kept although it is
    // below 0.15. A negative opacity is raised as well.
    const Case cases[] = {{0, 0.15f}, {0.12f, 0.15f}, {-1, 0.15f}, {0.13f, 0.13f}, {1, 1}};
    for (const Case& c : cases) {
        LayoutScene s(LayoutOptions{.inMenu = false});
        LayoutScene::Store("Jump", {700, 300, 0}, 1.5f, c.stored);
        s.Begin();
        EXPECT_EQ(LayoutScene::Opacity(s.copies[0]), c.loaded) << c.stored;
        // The control takes the opacity after it was raised, not the stored one.
        EXPECT_EQ(LayoutScene::Opacity(s.controls[0]), c.loaded) << c.stored << " (control)";
        EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(700, 300, 0));
        EXPECT_EQ(s.controls[0]->localScale(), Vector3(1.5f, 1.5f, 1));
        EXPECT_TRUE(s.hud->enabled()) << "the HUD canvas shows once the layout is applied";
    }
}

// The floor belongs to loading alone. Editing and Save keep the 0, so the record holds 0 and it is
// LoadUser that turns it into 0.15.
TEST(MyControlLayoutTest, ACopyFadedToZeroIsStoredAsZeroAndComesBackAt015) {
    LayoutScene s;
    s.Begin();
    s.layout->OnSelect(s.copies[0]);
    s.layout->alpha->SetValue(0);
    // The scene connects no callback to the slider, so the test calls the handler itself after
    // setting the value.
    s.layout->ChangeAlpha();
    EXPECT_EQ(LayoutScene::Opacity(s.copies[0]), 0.f) << "no floor while editing";
    s.layout->Save();
    EXPECT_EQ(LayoutScene::Stored("Jump").alpha, 0.f);
    s.layout->LoadUser();
    EXPECT_EQ(LayoutScene::Opacity(s.copies[0]), 0.15f);
}

// A slider change reaches the selected copy and no other. Selecting comes first, because it also
// sets the slider to that copy's size.
TEST(MyControlLayoutTest, TheSizeSliderScalesUniformlyWithZOne) {
    LayoutScene s;
    s.Begin();
    s.layout->OnSelect(s.copies[1]);
    EXPECT_EQ(s.layout->scale->value(), 1.25f) << "the slider shows the selected copy's size";
    // The selected copy is marked by its image's opacity, 0.5 against 0.1 for the rest. This is
    // the image colour, not the opacity group that gets stored.
    EXPECT_EQ(s.copies[1]->GetComponent<Image>()->color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(s.copies[0]->GetComponent<Image>()->color, Color(1, 1, 1, 0.1f));
    s.layout->scale->SetValue(1.75f);
    s.layout->ChanegScale();
    EXPECT_EQ(s.copies[1]->localScale(), Vector3(1.75f, 1.75f, 1));
    EXPECT_EQ(s.copies[0]->localScale(), Vector3(1.25f, 1.25f, 1));
    // With the selection cleared, ChanegScale has to do nothing, so the last copy keeps 1.75
    // although the slider now says 0.5.
    s.layout->OnSelect(nullptr);
    s.layout->scale->SetValue(0.5f);
    s.layout->ChanegScale();
    EXPECT_EQ(s.copies[1]->localScale(), Vector3(1.75f, 1.75f, 1)) << "nothing selected";
}

// Pointer movement is in screen pixels and anchoredPosition in canvas units, so it is divided by
// the scale factor: 100 pixels at scale 2 move the copy by 50.
TEST(MyControlLayoutTest, ADragMovesByThePointerPixelsOverTheCanvasScale) {
    struct Case {
        float canvasScale;
        bool canvasSet;
        float anchoredPerPixel;
    };
    // With canvasSet false the mover is given no canvas and still has to arrive at scale 2. A
    // scale factor of 0 counts as 1, which avoids a division by zero.
    const Case cases[] = {{2, true, 0.5f}, {2, false, 0.5f}, {1, true, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        LayoutScene s(LayoutOptions{.canvasScale = c.canvasScale});
        s.Begin();
        s.layout->gameObject()->SetActive(true);  // the menu opens the editor
        s.rt.RunFrame();
        RectTransform* copy = s.copies[0];
        UIMover* mover = copy->GetComponent<UIMover>();
        if (c.canvasSet) mover->canvas = s.canvas;
        Vector2 before = copy->anchoredPosition;
        Vector3 at = LayoutScene::Pos(copy);
        // Presses on the copy and drags in two steps, (60, 20) and then (40, -60), which add up to
        // (100, -40). The copy has to follow the sum, not just the last step.
        s.events->PointerDown(0, {at.x, at.y});
        s.events->PointerMove(0, {at.x + 60, at.y + 20});
        s.events->PointerMove(0, {at.x + 100, at.y - 40});
        s.events->PointerUp(0, {at.x + 100, at.y - 40});
        // Nothing calls OnSelect here; the pointer events alone have to select the copy.
        EXPECT_EQ(s.layout->Selected, copy) << c.canvasScale;
        Vector2 moved = copy->anchoredPosition - before;
        EXPECT_FLOAT_EQ(moved.x, 100 * c.anchoredPerPixel) << c.canvasScale;
        EXPECT_FLOAT_EQ(moved.y, -40 * c.anchoredPerPixel) << c.canvasScale;
        // StoreRect keeps the position from before the drag, not the one it ended at.
        EXPECT_EQ(mover->StoreRect, before) << c.canvasScale;
    }
}

TEST(MyControlLayoutTest, ADragByANumberThatIsNotFiniteIsNeverStored) {
    LayoutScene s;
    s.Begin();
    RectTransform* copy = s.copies[0];
    Vector2 before = copy->anchoredPosition;
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        PointerEventData data;
        // Only x is bad, yet the 5 on y must not be applied either: the step is dropped as a
        // whole. A NaN that got through would fail the comparison below, since NaN is not equal to
        // itself.
        data.delta = {bad, 5};
        copy->GetComponent<UIMover>()->OnDrag(data);
        EXPECT_EQ(copy->anchoredPosition, before);
    }
}

// Changes size, opacity and place without calling Save, then expects LoadUser to bring back all
// three from the record.
TEST(MyControlLayoutTest, LoadUserDropsUnsavedEdits) {
    LayoutScene s;
    LayoutScene::Store("Jump", {300, 200, 0}, 1.5f, 0.6f);
    s.Begin();
    RectTransform* copy = s.copies[0];
    s.layout->OnSelect(copy);
    s.layout->scale->SetValue(2);
    s.layout->ChanegScale();
    s.layout->alpha->SetValue(0.3f);
    s.layout->ChangeAlpha();
    copy->anchoredPosition += Vector2(55, 66);
    s.layout->LoadUser();
    EXPECT_EQ(LayoutScene::Pos(copy), Vector3(300, 200, 0));
    EXPECT_EQ(copy->localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(LayoutScene::Opacity(copy), 0.6f);
}

TEST(MyControlLayoutTest, TextThatIsNotARecordLeavesTheCopyInPlaceWithOneLogLine) {
    for (const char* text : kInvalidRecords) {
        LayoutScene s(LayoutOptions{.inMenu = false});
        // Sets the key by hand because Store would write a valid record. With the key set, the
        // start-up loads the bad text instead of placing the defaults.
        PlayerPrefs::SetInt("DefaultSave", 1);
        PlayerPrefs::SetString("User_Jump", text);
        Vector3 copyAt = LayoutScene::Pos(s.copies[0]);
        // Starts capturing after the scene is built and the text is stored, so the count covers
        // the start-up.
        LogCapture log;
        s.Begin();
        EXPECT_EQ(LayoutScene::Pos(s.copies[0]), copyAt) << text;
        EXPECT_EQ(s.copies[0]->localScale(), Vector3(1)) << text;
        EXPECT_EQ(LayoutScene::Pos(s.controls[0]), copyAt)
            << text << ": the control follows its copy";
        // The other copy, Fire1, has no record at all, and that adds no line: a missing record is
        // not reported, an unreadable one is.
        EXPECT_EQ(LayoutLines(log), 1) << text;
        EXPECT_TRUE(log.Contains("User_Jump")) << text;
        EXPECT_EQ(PlayerPrefs::GetString("User_Jump"), text) << "kept until the next Save";
        // The copy is still where it was, and Save writes that state as a proper record over the
        // bad text.
        s.layout->Save();
        EXPECT_NE(PlayerPrefs::GetString("User_Jump"), text);
    }
}

// "Q" exists only as a copy and "Pause" only as a control, so one name is missing on each side.
// Neither case may disturb the matching pair "Jump".
TEST(MyControlLayoutTest, OnlyControlsAndCopiesOfTheSameNameAreMatched) {
    LayoutScene s(
        LayoutOptions{.inMenu = false, .copies = {"Jump", "Q"}, .controls = {"Jump", "Pause"}});
    LayoutScene::Store("Jump", {500, 500, 0}, 1.5f, 0.5f);
    LayoutScene::Store("Q", {900, 100, 0}, 0.75f, 0.8f);
    Vector3 pauseAt = LayoutScene::Pos(s.controls[1]);
    s.Begin();
    EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(500, 500, 0));
    EXPECT_EQ(LayoutScene::Pos(s.copies[1]), Vector3(900, 100, 0)) << "the copy alone moves";
    EXPECT_EQ(LayoutScene::Pos(s.controls[1]), pauseAt) << "a control with no copy never moves";
    EXPECT_EQ(s.controls[1]->localScale(), Vector3(1));
    EXPECT_EQ(LayoutScene::Opacity(s.controls[1]), 1.f);
}

// Each axis is limited on its own: (-50, 300) becomes (0, 300) with y kept. The edges belong to
// the canvas, so (1280, 720) stays as it is.
TEST(MyControlLayoutTest, LoadingClampsCopiesAndControlsIntoTheirCanvas) {
    struct Case {
        Vector3 stored, loaded;
    };
    // A canvas of scale factor 2 still covers the 1280 x 720 screen.
    const Case cases[] = {{{2560, 1440, 0}, {1280, 720, 0}},
                          {{-50, 300, 0}, {0, 300, 0}},
                          {{640, -1, 0}, {640, 0, 0}},
                          {{1280, 720, 0}, {1280, 720, 0}}};
    // The limits are in screen pixels, so the expected places are the same for both scale factors.
    for (float scale : {1.f, 2.f}) {
        for (const Case& c : cases) {
            LayoutScene s(LayoutOptions{.inMenu = false, .canvasScale = scale});
            LayoutScene::Store("Jump", c.stored, 1, 1);
            s.Begin();
            EXPECT_EQ(LayoutScene::Pos(s.copies[0]), c.loaded) << c.stored.x << " at " << scale;
            EXPECT_EQ(LayoutScene::Pos(s.controls[0]), c.loaded) << c.stored.x << " at " << scale;
        }
    }
}

// The stored opacity of 0.5 has no group to go to, so the control gets 1 and not 0.5. The next
// Save then writes 1 over the stored 0.5.
TEST(MyControlLayoutTest, ACopyWithoutAnOpacityGroupStillGetsItsPlaceAndSize) {
    LayoutScene s(LayoutOptions{.inMenu = false, .copyGroups = false});
    LayoutScene::Store("Jump", {321, 123, 0}, 1.5f, 0.5f);
    s.Begin();
    EXPECT_EQ(LayoutScene::Pos(s.copies[0]), Vector3(321, 123, 0));
    EXPECT_EQ(s.copies[0]->localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(321, 123, 0));
    EXPECT_EQ(LayoutScene::Opacity(s.controls[0]), 1.f) << "a copy without a group is opaque";
    s.layout->Save();
    EXPECT_EQ(LayoutScene::Stored("Jump").alpha, 1.f);
}

TEST(MyControlLayoutTest, TheMatchAppliesTheLayoutAtStartAndAgainHalfASecondAfterEnabling) {
    LayoutScene s(LayoutOptions{.inMenu = false});
    LayoutScene::Store("Jump", {200, 200, 0}, 1, 1);
    GameObject* trigger = GameObject::Create("OnLoadMyControls");
    // Switched off before the component is added, so it is not enabled until the test activates
    // it, after controlLoader is set and the start-up has run.
    trigger->SetActive(false);
    auto* onLoad = trigger->AddComponent<OnLoadMyControls>();
    onLoad->controlLoader = s.layout;
    s.Begin();
    EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(200, 200, 0)) << "applied at start-up";

    // Another layout is stored meanwhile; the delayed load picks it up.
    LayoutScene::Store("Jump", {800, 400, 0}, 1.25f, 0.5f);
    trigger->SetActive(true);
    // The two runs stand on either side of the delay: 0.45 s is still too early, and 0.45 + 0.1 =
    // 0.55 s is past it.
    s.rt.RunSeconds(0.45);
    EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(200, 200, 0)) << "not before 0.5 s";
    s.rt.RunSeconds(0.1);
    EXPECT_EQ(LayoutScene::Pos(s.controls[0]), Vector3(800, 400, 0));
    EXPECT_EQ(s.controls[0]->localScale(), Vector3(1.25f, 1.25f, 1));
    EXPECT_EQ(LayoutScene::Opacity(s.controls[0]), 0.5f);
    EXPECT_FALSE(s.layout->gameObject()->activeSelf()) << "the loader is hidden again";
}
