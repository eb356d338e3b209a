// The rebindable controls: stored and read back, assignments that move an input instead of
// doubling it, doubled inputs of a hand-edited store found, and what reaches the bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/input/ControlScheme.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"

namespace {
using K = KeyCode;
using S = AxisSource;

// Flattens key and controller-source buttons into one sorted list so that two sets of bindings
// compare equal whatever order they were built in. A -1 marks the column that does not apply,
// which keeps a key code from matching a source with the same number.
std::vector<std::tuple<std::string, int, int>> ButtonsOf(const KeyBindings& b) {
    std::vector<std::tuple<std::string, int, int>> out;
    for (const auto& x : b.buttons) out.emplace_back(x.button, (int)x.key, -1);
    for (const auto& x : b.sourceButtons) out.emplace_back(x.button, -1, (int)x.source);
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(ControlSchemeTest, TheDefaultSchemeIsTheGamesDefaultControls) {
    const KeyBindings fromScheme = ControlScheme::Default().ToBindings();
    const KeyBindings builtIn = KeyBindings::Default();
    EXPECT_EQ(ButtonsOf(fromScheme), ButtonsOf(builtIn));
    // Must hold before the loop, which indexes both lists. Unlike the buttons, the axes are
    // compared by position, so their order counts.
    ASSERT_EQ(fromScheme.sourceAxes.size(), builtIn.sourceAxes.size());
    for (size_t i = 0; i < builtIn.sourceAxes.size(); ++i) {
        EXPECT_FLOAT_EQ(fromScheme.sourceAxes[i].scale, builtIn.sourceAxes[i].scale) << i;
        EXPECT_FLOAT_EQ(fromScheme.sourceAxes[i].deadZone, builtIn.sourceAxes[i].deadZone) << i;
    }
    EXPECT_TRUE(ControlScheme::Default().Conflicts().empty());
}

TEST(ControlSchemeTest, StoredTextReadsBackTheSameScheme) {
    ControlScheme s = ControlScheme::Default();
    ASSERT_TRUE(s.AssignKey("Jump", BindSlot::Key, K::E).done);
    // Mouse buttons are key codes too and may fill a key slot.
    ASSERT_TRUE(s.AssignKey("Crouch", BindSlot::AltKey, K::Mouse2).done);
    // A pad input is either a button or a trigger; the half not used is None.
    ASSERT_TRUE(s.AssignPad("Crouch", {K::GamepadRightStick, S::None}).done);
    // The left trigger belongs to Aim by default, so this also empties Aim's pad slot, and the
    // stored text has to carry that empty slot.
    ASSERT_TRUE(s.AssignPad("Reload", {K::None, S::GamepadLeftTrigger}).done);
    // Assigning None clears the slot, and the cleared slot must not come back as the default key.
    ASSERT_TRUE(s.AssignKey("Drop", BindSlot::Key, K::None).done);
    s.stickDeadZone = 0.35f;
    // This and the mouse setting leave their defaults, false and 1, so a line lost on the way
    // through the text would show.
    s.invertY = true;
    s.mouseLook = 0.3f;
    s.stickLook = 2.7f;

    std::vector<std::string> problems;
    ControlScheme back = ControlScheme::FromText(s.ToText(), problems);
    EXPECT_TRUE(problems.empty());
    // Writing the text again compares everything it holds, including the actions not looked up one
    // by one below.
    EXPECT_EQ(back.ToText(), s.ToText());
    EXPECT_EQ(back.Find("Jump")->key, K::E);
    EXPECT_EQ(back.Find("Crouch")->altKey, K::Mouse2);
    EXPECT_EQ(back.Find("Reload")->pad.trigger, S::GamepadLeftTrigger);
    EXPECT_EQ(back.Find("Aim")->pad, PadInput{}) << "the trigger moved from Aim to Reload";
    EXPECT_EQ(back.Find("Drop")->key, K::None);
    EXPECT_FLOAT_EQ(back.stickDeadZone, 0.35f);
    EXPECT_TRUE(back.invertY);
    EXPECT_FLOAT_EQ(back.mouseLook, 0.3f);
    EXPECT_FLOAT_EQ(back.stickLook, 2.7f);
}

TEST(ControlSchemeTest, AnInputTakenFromAnotherActionMovesAndSaysSo) {
    ControlScheme s = ControlScheme::Default();
    // R is Reload's default key, so Jump takes it over and Reload is left without one.
    AssignResult r = s.AssignKey("Jump", BindSlot::Key, K::R);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.takenFrom, "Reload");
    // takenFrom names the action by its identifier, while the message shows it in capitals.
    EXPECT_NE(r.message.find("RELOAD"), std::string::npos) << r.message;
    EXPECT_EQ(s.Find("Reload")->key, K::None);
    EXPECT_TRUE(s.Conflicts().empty());

    // Within one action the key moves between its two slots.
    r = s.AssignKey("Forward", BindSlot::AltKey, K::W);
    EXPECT_TRUE(r.done);
    // Nothing was taken from another action, so the name stays empty although the key did leave
    // the main slot.
    EXPECT_EQ(r.takenFrom, "");
    EXPECT_EQ(s.Find("Forward")->key, K::None);
    EXPECT_EQ(s.Find("Forward")->altKey, K::W);

    // Pad inputs move by the same rule: X was Reload's button.
    r = s.AssignPad("Jump", {K::GamepadX, S::None});
    EXPECT_EQ(r.takenFrom, "Reload");
    EXPECT_TRUE(s.Conflicts().empty());
}

TEST(ControlSchemeTest, ReservedAndWrongInputsAreRefused) {
    struct Case {
        const char* what;
        // Kept as a function so that the loop can run each assignment on a fresh default scheme.
        std::function<AssignResult(ControlScheme&)> assign;
    };
    const Case cases[] = {
        {"Escape pauses",
         [](ControlScheme& s) { return s.AssignKey("Jump", BindSlot::Key, K::Escape); }},
        {"F11 is fullscreen",
         [](ControlScheme& s) { return s.AssignKey("Jump", BindSlot::Key, K::F11); }},
        {"a pad button on a key slot",
         [](ControlScheme& s) { return s.AssignKey("Jump", BindSlot::Key, K::GamepadA); }},
        {"a key on the pad slot",
         [](ControlScheme& s) {
             // R is in use by Reload, so a refusal that came too late would already have cleared
             // it there.
             return s.AssignPad("Jump", {K::R, S::None});
         }},
        {"Start pauses",
         [](ControlScheme& s) {
             return s.AssignPad("Jump", {K::GamepadStart, S::None});
         }},
        {"a stick is no trigger",
         [](ControlScheme& s) {
             // Sticks and triggers share the AxisSource type, so the value has to be checked and
             // not just its type.
             return s.AssignPad("Jump", {K::None, S::GamepadLeftX});
         }},
        {"moving is the stick",
         [](ControlScheme& s) {
             return s.AssignPad("Forward", {K::GamepadA, S::None});
         }},
        {"an unknown action",
         [](ControlScheme& s) { return s.AssignKey("Dance", BindSlot::Key, K::E); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlScheme s = ControlScheme::Default();
        AssignResult r = c.assign(s);
        EXPECT_FALSE(r.done);
        EXPECT_FALSE(r.message.empty());
        // The whole text is compared because a refused assignment must not take the input from its
        // present owner either.
        EXPECT_EQ(s.ToText(), ControlScheme::Default().ToText()) << "nothing changes";
    }
}

TEST(ControlSchemeTest, DoubledInputsOfAStoredSchemeAreFound) {
    // A bind line holds the action, its key, its second key and its pad input. Key 0 and pad "-"
    // mean none, 32 is Space, and b330 is the pad's A button. A later line for an action replaces
    // an earlier one.
    std::string text = ControlScheme::Default().ToText();
    // Edited by hand: Reload on Space as well as Jump, and the jump's pad button on Pick up.
    text += "bind Reload 32 0 -\nbind Pickup 102 0 b330\n";
    std::vector<std::string> problems;
    ControlScheme s = ControlScheme::FromText(text, problems);
    // Doubled inputs are no reading problem: FromText keeps them as written and Conflicts reports
    // them.
    EXPECT_TRUE(problems.empty());
    const std::vector<ControlConflict> c = s.Conflicts();
    // Must hold before the two entries are indexed.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].input, "Space");
    // Jump comes first though the line for Reload was the one added, so the order follows the
    // scheme and not the text.
    EXPECT_EQ(c[0].firstAction, "Jump");
    EXPECT_EQ(c[0].secondAction, "Reload");
    EXPECT_EQ(c[1].input, "Pad A");
    EXPECT_EQ(c[1].secondAction, "Pickup");
}

TEST(ControlSchemeTest, UnreadableStoredLinesKeepTheirDefaults) {
    struct Case {
        const char* what;
        std::string text;
        size_t problems;
    };
    // The first line names the format and its version; without it the text is not read as a
    // scheme.
    const std::string head = "controls 1\n";
    // Empty text counts as nothing stored, hence no problem. The newer format gives one problem
    // for the whole text, as its bind line adds none. In the others 101 is E, 330 is a pad button
    // and a4 a stick axis, so each fails for the one reason named.
    const Case cases[] = {
        {"empty", "", 0},
        {"not a scheme", "{\"Fire\": 323}", 1},
        {"a newer format", "controls 2\nbind Jump 101 0 -\n", 1},
        {"unknown action", head + "bind Dance 101 0 -\n", 1},
        {"key code out of range", head + "bind Jump 99999 0 -\n", 1},
        {"pad button on a key slot", head + "bind Jump 330 0 -\n", 1},
        {"a stick as the pad input", head + "bind Jump 32 0 a4\n", 1},
        {"a pad input on moving", head + "bind Forward 119 0 b330\n", 1},
        {"dead zone too large", head + "deadzone 0.9\n", 1},
        {"sensitivity not a number", head + "mouselook fast\n", 1},
        {"cut-off line", head + "bind Jump 101\n", 1},
        {"one good, one bad", head + "bind Jump 101 0 -\ninverty 2\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        ControlScheme s = ControlScheme::FromText(c.text, problems);
        EXPECT_EQ(problems.size(), c.problems);
        EXPECT_FLOAT_EQ(s.stickDeadZone, ControlScheme::Default().stickDeadZone);
        EXPECT_FLOAT_EQ(s.mouseLook, 1.f);
        EXPECT_FALSE(s.invertY);
        // A line for an unknown action must not add that action to the scheme.
        EXPECT_EQ(s.actions.size(), ControlScheme::Default().actions.size());
    }
    std::vector<std::string> problems;
    // Reads the last case again, since the loop above counts its problem but does not look at the
    // key.
    EXPECT_EQ(ControlScheme::FromText(head + "bind Jump 101 0 -\ninverty 2\n", problems)
                  .Find("Jump")
                  ->key,
              K::E)
        << "the good line is kept";
}

TEST(ControlSchemeTest, TheSchemeDrivesTheControls) {
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);
    ControlScheme s = ControlScheme::Default();
    s.AssignKey("Jump", BindSlot::Key, K::E);
    s.AssignPad("Jump", {K::None, S::GamepadLeftTrigger});
    s.invertY = true;
    s.mouseLook = 2.f;
    s.stickDeadZone = 0.4f;
    // The scheme reaches the input through these bindings, so this follows all the edits.
    input->SetBindings(s.ToBindings());

    input->KeyEvent(K::Space, true);
    // Events are followed by a frame before the controls are read. Space stays held from here on,
    // which does no harm because nothing is bound to it.
    rt.RunFrame();
    EXPECT_FALSE(VirtualInput::GetButton("Jump")) << "Space is no longer the jump";
    input->KeyEvent(K::E, true);
    rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    // E is let go so that the trigger alone must account for the jump below.
    input->KeyEvent(K::E, false);
    input->ControllerAxis(S::GamepadLeftTrigger, 0.8f);
    rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButton("Jump")) << "the trigger jumps";
    EXPECT_FALSE(VirtualInput::GetButton("Aim")) << "and no longer aims";

    input->MouseMotion(0, 5);  // downwards on the screen
    rt.RunFrame();
    // Five counts down give 5 * 0.1 * 2 = 1: a base scale of 0.1 doubled by mouseLook. Downwards
    // would be negative without invertY.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse Y"), 1.f) << "inverted and twice as fast";
    // 0.35 is just under the dead zone of 0.4 set above, so the stick must read as exactly zero.
    input->ControllerAxis(S::GamepadLeftY, 0.35f);
    rt.RunFrame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.f) << "inside the dead zone";
}
