// Device sources: key bindings to axes and buttons, mouse movement, the game controller,
// platform buttons and keys, the scripted timeline, and the printable table.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"
#include "support/LogCapture.h"

namespace {
// Feeds raw device events into an InputSystem and checks what game code reads back through
// VirtualInput and PlatformInput. Nearly every test keeps the same order: report events on `input`
// or queue cues on its script, run a frame so that they take effect, then read. The frame between
// event and read matters, because edges and axis values are worked out per frame. Each fixture
// test gets a fresh runtime, so held keys and frame numbers start over. The bindings test at the
// end needs no runtime and checks only the printed table.
struct DeviceInputTest : ::testing::Test {
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);
};
}  // namespace

TEST_F(DeviceInputTest, KeysDriveTheMovementAxes) {
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<K> held;
        float vertical, horizontal;
    };
    // Opposite keys cancel to 0, while two keys for the same direction stay at 1 instead of adding
    // up to 2.
    const Case cases[] = {
        {"none", {}, 0.f, 0.f},
        {"W", {K::W}, 1.f, 0.f},
        {"S", {K::S}, -1.f, 0.f},
        {"W and S", {K::W, K::S}, 0.f, 0.f},
        {"A", {K::A}, 0.f, -1.f},
        {"D and W", {K::D, K::W}, 1.f, 1.f},
        {"W and Up Arrow clamp", {K::W, K::UpArrow}, 1.f, 0.f},
        {"Up Arrow and S", {K::UpArrow, K::S}, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (K k : c.held) input->KeyEvent(k, true);
        rt.RunFrame();
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), c.vertical);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), c.horizontal);
        // Every row shares one runtime, so its keys must be let go before the next row. The extra
        // frame also proves that release brings both axes back to 0.
        for (K k : c.held) input->KeyEvent(k, false);
        rt.RunFrame();
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.f);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.f);
    }
    // Letting go of one of two opposite keys leaves the other's direction.
    input->KeyEvent(K::W, true);
    input->KeyEvent(K::S, true);
    // S is still down here, so the axis has to follow the keys that remain held. Simply zeroing it
    // on any release would read 0 instead of -1.
    input->KeyEvent(K::W, false);
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), -1.f);
}

TEST_F(DeviceInputTest, KeysAndMouseButtonsHoldButtonsWithOneEdgeEach) {
    rt.RunFrame();
    // This call and the next report the same button by two routes. If both counted as holds, the
    // single release further down would leave "Fire" held and the last checks would fail.
    input->MouseButton(0, true);
    input->KeyEvent(KeyCode::Mouse0, true);  // a repeat: ignored
    input->KeyEvent(KeyCode::R, true);
    rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Reload"));
    // The pad's trigger holds "Fire" too: it stays held until both let go.
    input->ControllerAxis(AxisSource::GamepadRightTrigger, 0.9f);
    rt.RunFrame();
    // A second source joining a button that is already held must not make a new down edge.
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire"));
    input->MouseButton(0, false);
    rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButton("Fire"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Fire"));
    // 0.9 counts as pulled and 0.2 as let go. This was the last source holding "Fire", so only now
    // does the up edge appear.
    input->ControllerAxis(AxisSource::GamepadRightTrigger, 0.2f);
    rt.RunFrame();
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Fire"));
}

TEST_F(DeviceInputTest, MouseMovementReadsForOneFrameAndAddsUp) {
    rt.RunFrame();
    input->MouseMotion(4.f, 2.f);
    // Two events before one frame must be summed. If the later one replaced the earlier, the axes
    // would read 0.6 and -0.3 instead of 1 and -0.5.
    input->MouseMotion(6.f, 3.f);
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 1.f);    // 10 px * 0.1
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse Y"), -0.5f);  // window y grows downwards
    // No motion arrives before this frame, so the movement must be gone rather than kept like a
    // stick's value.
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse Y"), 0.f);
}

TEST_F(DeviceInputTest, SticksSetSteadyValuesOutsideTheirDeadZone) {
    struct Case {
        float stick, expected;
    };
    // 0.1 lies inside the dead zone and reads 0, while -0.6 comes through unchanged, so values
    // outside the zone are not rescaled.
    for (Case c : {Case{0.1f, 0.f}, Case{-0.6f, -0.6f}, Case{1.f, 1.f}, Case{0.f, 0.f}}) {
        input->ControllerAxis(AxisSource::GamepadLeftY, c.stick);
        // Two frames per value show that a stick holds its axis without further events. A value
        // lasting one frame would already read 0.
        rt.RunFrames(2);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), c.expected) << c.stick;
    }
    input->ControllerAxis(AxisSource::GamepadRightX, 1.f);
    // After three frames the axis still reads 0.5, not 1.5: the stick gives the same amount in
    // each frame and nothing piles up.
    rt.RunFrames(3);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.5f);  // a held stick keeps turning
}

TEST_F(DeviceInputTest, BadDeviceEventsAreLoggedAndIgnored) {
    LogCapture log;
    // Each of the four events is wrong in its own way: a mouse button out of range, an unknown key
    // code, a keyboard key sent as a pad button, and a mouse axis sent as a controller axis.
    input->MouseButton(9, true);
    input->KeyEvent(KeyCode(999), true);
    input->ControllerButton(KeyCode::W, true);
    input->ControllerAxis(AxisSource::MouseX, 3.f);
    rt.RunFrame();
    // Exactly four lines means one for each bad event and none from the frame itself.
    EXPECT_EQ(log.lines.size(), 4u);
    // Had the W event been accepted, this axis would read 1.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 0.f);
}

TEST_F(DeviceInputTest, PlatformPauseAndKeysFollowTheFrameRule) {
    rt.RunFrame();
    input->KeyEvent(KeyCode::Escape, true);
    rt.RunFrame();  // 2
    EXPECT_TRUE(PlatformInput::GetButtonDown("Pause"));
    EXPECT_TRUE(PlatformInput::GetButtonDown("Pause"));  // a second reader, same frame
    EXPECT_TRUE(PlatformInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(PlatformInput::GetKey(KeyCode::Escape));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Pause"));  // the virtual button is on screen
    // The game pauses: frames still run and edges still read in them.
    Time::SetTimeScale(0.f);
    input->KeyEvent(KeyCode::Escape, false);
    rt.RunFrame();  // 3
    EXPECT_FALSE(PlatformInput::GetButtonDown("Pause"));
    EXPECT_TRUE(PlatformInput::GetButtonUp("Pause"));
    EXPECT_TRUE(PlatformInput::GetKeyUp(KeyCode::Escape));
    // Frame 4: the up edge has lasted its single frame, although the time scale is still 0.
    rt.RunFrame();
    EXPECT_FALSE(PlatformInput::GetButtonUp("Pause"));
    EXPECT_FALSE(PlatformInput::GetKey(KeyCode::Escape));
}

TEST_F(DeviceInputTest, ScriptedTimelineReadsInTheFramesItNames) {
    ScriptedInput& s = input->scripted();
    // The cue for frame 5 is queued before those for frame 3 on purpose: cues must run by their
    // frame, not by the order in which they were added.
    s.AtFrame(5).Release("Jump");
    s.AtFrame(3).Press("Jump").SetAxis("Vertical", 1.f);
    s.AtTime(0.5).Key(KeyCode::S, true);  // frame 30 at 60 frames per second
    s.AtFrame(40).Key(KeyCode::S, false);
    // Each chained call counts as a cue of its own: Release, Press, SetAxis and two Key calls make
    // 5.
    EXPECT_EQ(s.pending(), 5u);

    std::vector<int> downs, ups, held;
    std::vector<float> vertical;
    for (int f = 1; f <= 41; ++f) {
        rt.RunFrame();
        // Frames count from 1, so the value read in frame f sits at vertical[f - 1]. The checks
        // below rely on this, hence the hard stop.
        ASSERT_EQ(Time::frameCount(), f);
        if (VirtualInput::GetButtonDown("Jump")) downs.push_back(f);
        if (VirtualInput::GetButtonUp("Jump")) ups.push_back(f);
        if (VirtualInput::GetButton("Jump")) held.push_back(f);
        vertical.push_back(VirtualInput::GetAxis("Vertical"));
    }
    EXPECT_EQ(downs, std::vector<int>{3});
    EXPECT_EQ(ups, std::vector<int>{5});
    // Frame 5 is missing because the release is already in effect in the frame that reads the up
    // edge.
    EXPECT_EQ(held, (std::vector<int>{3, 4}));
    EXPECT_FLOAT_EQ(vertical[1], 0.f);    // frame 2
    EXPECT_FLOAT_EQ(vertical[2], 1.f);    // frame 3
    EXPECT_FLOAT_EQ(vertical[28], 1.f);   // frame 29
    // The key replaces the scripted value of 1. Adding the two would give 0.
    EXPECT_FLOAT_EQ(vertical[29], -1.f);  // frame 30: S through the bindings
    // Once S is let go the axis rests at 0 and does not fall back to the 1 set in frame 3.
    EXPECT_FLOAT_EQ(vertical[40], 0.f);   // frame 41
    EXPECT_EQ(s.pending(), 0u);
}

TEST_F(DeviceInputTest, ScriptedCuesRunWhilePausedAndLateCuesReadNextFrame) {
    ScriptedInput& s = input->scripted();
    rt.RunFrames(2);
    Time::SetTimeScale(0.f);
    s.AtTime(0.1).Press("Pause");  // unscaled time goes on while paused
    s.AtFrame(1).Press("Fire");    // a frame already gone: reads in the next one
    rt.RunFrame();                 // 3
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire"));
    // Frame 3 is only 0.05 s in, so the cue for 0.1 s is not due yet.
    EXPECT_FALSE(VirtualInput::GetButton("Pause"));
    rt.RunFrames(3);  // 6: 0.1 s
    EXPECT_TRUE(VirtualInput::GetButtonDown("Pause"));
    // The immediate calls follow the frame rule.
    s.Release("Fire");
    EXPECT_FALSE(VirtualInput::GetButtonUp("Fire"));
    rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Fire"));
}

TEST(KeyBindingsTest, DescribeListsEveryControlWithItsKeys) {
    KeyBindings b = KeyBindings::Default();
    std::string table = b.Describe();
    EXPECT_NE(table.find("| control | keyboard and mouse | game controller |"), std::string::npos);
    EXPECT_NE(table.find("| Vertical | S / W, Down Arrow / Up Arrow | Pad Left Stick Y |"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| Fire | Mouse Left | Pad Right Trigger |"), std::string::npos) << table;
    EXPECT_NE(table.find("| Pause (platform) | Escape, P | Pad Back |"), std::string::npos)
        << table;
    // The bars on both sides make the name match a whole table cell, so the "Pause (platform)" row
    // cannot stand in for a missing "Pause" row.
    for (const std::string& name : b.ButtonNames())
        EXPECT_NE(table.find("| " + name + " |"), std::string::npos) << name;
    for (const std::string& name : b.AxisNames())
        EXPECT_NE(table.find("| " + name + " |"), std::string::npos) << name;
}
