// Virtual controls: pressed/held/released edges per frame for several readers, forced
// releases, axes and impulses, unknown names.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "support/LogCapture.h"

namespace {
// What one reader saw of a button in one frame.
struct Seen {
    // The defaults matter: looking up a frame that was never recorded in Reader::seen adds an
    // entry with all three false.
    bool down = false, held = false, up = false;
};

// Reads "Fire" every frame in Update or LateUpdate and keeps what it saw by frame.
class Reader : public Behaviour {
    ZF_COMPONENT(Reader)
  public:
    // Set right after the component is added and before any frame runs. It moves the read from
    // Update to LateUpdate.
    bool late = false;
    std::map<int, Seen> seen;
    void Read() {
        // The three reads run in the order written: down, held, up. A second read in the same
        // frame would overwrite the first.
        seen[Time::frameCount()] = {VirtualInput::GetButtonDown("Fire"),
                                    VirtualInput::GetButton("Fire"),
                                    VirtualInput::GetButtonUp("Fire")};
    }
    void Update() override {
        if (!late) Read();
    }
    void LateUpdate() override {
        if (late) Read();
    }
};

// Runs an action in Update of chosen frames.
class Driver : public Behaviour {
    ZF_COMPONENT(Driver)
  public:
    // Actions by frame number. Those that capture locals by reference are valid only while the
    // test body that set them is running.
    std::map<int, std::function<void()>> at;
    void Update() override {
        // Looks the frame up without inserting. Using at[frame] would add an empty function, and
        // calling that throws.
        auto it = at.find(Time::frameCount());
        if (it != at.end()) it->second();
    }
};

struct VirtualInputTest : ::testing::Test {
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);

    // Tests rely on creation order: a driver made before a reader runs its Update first in the
    // same frame.
    Reader* AddReader(bool late) {
        auto* r = GameObject::Create("reader")->AddComponent<Reader>();
        r->late = late;
        return r;
    }
    Driver* AddDriver() { return GameObject::Create("driver")->AddComponent<Driver>(); }

    // The frames in which `r` saw the edge picked by `field`.
    static std::vector<int> FramesWith(const Reader* r, bool Seen::*field) {
        // The map is walked in ascending frame order, so the result can be compared directly with
        // a sorted list.
        std::vector<int> out;
        for (auto& [f, s] : r->seen)
            if (s.*field) out.push_back(f);
        return out;
    }
};
}  // namespace

TEST_F(VirtualInputTest, EachEdgeReadsOnceForEveryReaderWhoeverReportsIt) {
    // The press is reported by a component ordered before the readers, after them, or
    // between frames; each reader sees "down" in the same single frame, and "up" likewise.
    enum class From { DriverFirst, DriverLast, BetweenFrames };
    // All three ways of reporting must give the same edge frames: down in 4 and up in 7.
    for (From from : {From::DriverFirst, From::DriverLast, From::BetweenFrames}) {
        SCOPED_TRACE((int)from);
        // A fresh runtime per case restarts the frame count at 0. The static VirtualInput and
        // GameObject calls name no runtime, so the test counts on them reaching this one although
        // the fixture's own still exists.
        Runtime local;
        InputSystem::Install(local);
        Driver* first = from == From::DriverFirst ? AddDriver() : nullptr;
        Reader* a = AddReader(false);
        Reader* b = AddReader(true);
        Reader* c = AddReader(false);
        Driver* last = from == From::DriverLast ? AddDriver() : nullptr;
        // Null in the BetweenFrames case, where the test itself reports the press and release.
        Driver* d = first ? first : last;

        local.RunFrames(2);
        if (d) {
            // A press made during frame 3 reads as down in frame 4 even for readers that update
            // after the driver. Otherwise readers on either side of it would see the edge in
            // different frames.
            d->at[3] = [] { VirtualInput::SetButtonDown("Fire"); };
            d->at[6] = [] { VirtualInput::SetButtonUp("Fire"); };
            local.RunFrames(6);  // frames 3..8
        } else {
            local.RunFrame();  // frame 3
            // Reported after frame 3 has finished, so the next frame to run, 4, shows the edge,
            // just as in the driver cases.
            VirtualInput::SetButtonDown("Fire");
            local.RunFrames(3);  // 4..6
            VirtualInput::SetButtonUp("Fire");
            local.RunFrames(2);  // 7, 8
        }
        for (Reader* r : {a, b, c}) {
            EXPECT_EQ(FramesWith(r, &Seen::down), std::vector<int>{4});
            EXPECT_EQ(FramesWith(r, &Seen::up), std::vector<int>{7});
            // Held changes at once: in frame 6 a reader after the driver already sees it go.
            for (int f = 4; f <= 5; ++f) EXPECT_TRUE(r->seen[f].held) << f;
            // Frame 6 is left unchecked because what a reader sees there depends on whether it
            // runs before or after the release.
            EXPECT_FALSE(r->seen[7].held);
            EXPECT_FALSE(r->seen[8].held);
        }
    }
}

TEST_F(VirtualInputTest, ForcedReleaseClearsHeldAtOnceAndReadsUpNextFrame) {
    Driver* d = AddDriver();
    // Created after the driver, so in frame 5 it reads once the release has already been made.
    Reader* after = AddReader(false);
    // Starts true so that a false at the end proves the action ran and saw the button released.
    bool heldRightAfter = true;
    d->at[2] = [] { VirtualInput::SetButtonDown("Fire"); };
    d->at[5] = [&] {
        VirtualInput::SetButtonUp("Fire");
        heldRightAfter = VirtualInput::GetButton("Fire");
    };
    rt.RunFrames(8);
    EXPECT_FALSE(heldRightAfter);
    EXPECT_TRUE(after->seen[4].held);
    EXPECT_FALSE(after->seen[5].held);  // read after the release in the same frame
    EXPECT_FALSE(after->seen[5].up);
    // The release is made in frame 5. Held drops at once, but the up edge waits for the next frame
    // so that every reader can see it.
    EXPECT_EQ(FramesWith(after, &Seen::up), std::vector<int>{6});
    EXPECT_FALSE(after->seen[7].held);
}

TEST_F(VirtualInputTest, RepeatedPressesAndReleasesMakeNoExtraEdges) {
    Reader* r = AddReader(false);
    VirtualInput::SetButtonUp("Fire");  // not held: no edge
    rt.RunFrame();                      // 1
    VirtualInput::SetButtonDown("Fire");
    rt.RunFrame();  // 2: down
    VirtualInput::SetButtonDown("Fire");
    rt.RunFrame();  // 3: still held, no second down
    VirtualInput::SetButtonUp("Fire");
    VirtualInput::SetButtonUp("Fire");
    rt.RunFrames(2);  // 4: up, 5: nothing
    // One entry in each list shows that the repeated press and both surplus releases were dropped.
    EXPECT_EQ(FramesWith(r, &Seen::down), std::vector<int>{2});
    EXPECT_EQ(FramesWith(r, &Seen::up), std::vector<int>{4});
}

TEST_F(VirtualInputTest, PressAndReleaseInOneFrameBothRead) {
    Reader* r = AddReader(false);
    rt.RunFrame();
    VirtualInput::SetButtonDown("Fire");
    // Both calls fall between frames 1 and 2. The edges must be remembered apart from the held
    // state, which is already false again when frame 2 starts; comparing held between frames would
    // miss the whole tap.
    VirtualInput::SetButtonUp("Fire");
    rt.RunFrames(2);
    EXPECT_TRUE(r->seen[2].down);
    EXPECT_TRUE(r->seen[2].up);
    EXPECT_FALSE(r->seen[2].held);
    EXPECT_FALSE(r->seen[3].down || r->seen[3].up);
}

TEST_F(VirtualInputTest, AxesKeepValuesAndDeltasLastOneFrame) {
    VirtualInput::SetAxis("Horizontal", 0.75f);
    // The two deltas add up to 0.75 for one frame, while the value from SetAxis stays until it is
    // changed.
    VirtualInput::AddAxisDelta("Mouse X", 0.25f);
    VirtualInput::AddAxisDelta("Mouse X", 0.5f);
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.75f);
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.f);

    VirtualInput::SetAxis("Mouse X", 0.1f);
    VirtualInput::AddAxisDelta("Mouse X", 1.f);
    // Must clear the set value and the waiting delta alike. Clearing only one would leave 1 or 0.1
    // to read in the next frame.
    VirtualInput::SetAxisZero("Mouse X");
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.f);
}

TEST_F(VirtualInputTest, UnknownNamesWarnOnceAndReadReleased) {
    LogCapture log;
    rt.RunFrame();
    EXPECT_FALSE(VirtualInput::ButtonExists("Teleport"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Teleport"));
    EXPECT_FALSE(VirtualInput::GetButton("Teleport"));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Warp"), 0.f);
    int warnings = 0;
    for (auto& [level, line] : log.lines)
        if (level == LogLevel::Warning) ++warnings;
    // One warning per unknown name, not per call: "Teleport" is asked for three times and "Warp"
    // once.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("'Teleport'"));
    EXPECT_TRUE(log.Contains("'Warp'"));
    // The default table's controls exist from the start.
    for (const char* b : {"Fire", "Aim", "Jump", "Sprint", "Crouch", "Cover", "Reload", "Aidkit",
                          "Pickup", "Shoulder", "Weapon1", "Weapon2", "Weapon3", "Pause"})
        EXPECT_TRUE(VirtualInput::ButtonExists(b)) << b;
    for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        EXPECT_TRUE(VirtualInput::AxisExists(a)) << a;
}

TEST_F(VirtualInputTest, SceneUnloadLetsGoOfHeldControls) {
    rt.RegisterScene(0, SceneEntry{"empty", [](Scene&) {}, nullptr});
    VirtualInput::SetButtonDown("Aim");
    VirtualInput::SetAxis("Vertical", 1.f);
    rt.RunFrame();
    // Makes sure the button really was held before the unload, or the checks after it would prove
    // nothing.
    ASSERT_TRUE(VirtualInput::GetButton("Aim"));
    rt.LoadScene(0);
    // Gives the requested load frames to take place in before the controls are read.
    rt.RunFrames(2);
    EXPECT_FALSE(VirtualInput::GetButton("Aim"));
    // Controls dropped by the unload must not look like a release by the player in the frame read
    // here.
    EXPECT_FALSE(VirtualInput::GetButtonUp("Aim"));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.f);
}

TEST(VirtualInputWithoutSystem, ReadsReleasedAndLogsOnce) {
    LogCapture log;
    // No InputSystem is installed on this runtime. Calls must still return released or 0 instead
    // of failing.
    Runtime rt;
    rt.RunFrame();
    VirtualInput::SetButtonDown("Fire");
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire"));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.f);
    int errors = 0;
    for (auto& [level, line] : log.lines)
        if (level == LogLevel::Error) ++errors;
    // Four calls find no system, one press and three reads, yet only one error is logged, so a
    // game without input does not flood the log each frame.
    EXPECT_EQ(errors, 1);
}
