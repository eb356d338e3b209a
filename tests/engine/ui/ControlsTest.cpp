// Controls: slider range and rounding, toggle groups, input field editing, listeners.
#include "UITestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace {
using ControlsTest = UITestScene;
}  // namespace

// A single slider runs through the whole table, so a row starts from the value the row before it
// left. The last row depends on that: NaN leaves the 5 set by the reversed 10..1 range, and 5 is
// also valid as a whole number in 0..100.
TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnChange) {
    Canvas* canvas = MakeCanvas();
    auto* slider = MakeImage("S", canvas, {0, 0}, {200, 20})->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},
        {0, 1, false, -3, 0},        {1, 10, true, 3.4f, 3},
        {1, 10, true, 3.6f, 4},      {1, 10, true, 99, 10},
        {1, 10, true, -5, 1},        {10, 1, false, 5, 5},
        {0, 100, true, NAN, 5},  // NaN is ignored
    };
    for (const Case& c : cases) {
        // The range and rounding mode go in before SetValue, because the incoming value is fitted
        // to them: with 1..10 and whole numbers, 3.6 becomes 4 and 99 becomes 10.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set << " in " << c.min << ".." << c.max;
    }
    // Notified only on change; NaN is ignored; WithoutNotify sets silently.
    seen.clear();
    slider->minValue = 0;
    slider->maxValue = 10;
    // The slider still holds 5 from the table, so the first call is a change and the second is
    // not. That is why the listener sees a single 4.
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(seen, std::vector<float>{4});
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
    slider->maxValue = 5;  // a narrowed range clamps what is read
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
    Canvas* canvas = MakeCanvas();
    auto* slider = MakeImage("S", canvas, {0, 0}, {200, 20})->gameObject()->AddComponent<Slider>();
    RectTransform* area = MakeRect("Handle Slide Area", slider, {0, 0}, {0, 0});
    // The area fills the slider, so the handle's centre travels the full 200 pixels and one unit
    // of value is 2 pixels.
    area->StretchToParent();
    RectTransform* handle = MakeImage("Handle", area, {0, 0}, {20, 0})->rectTransform();
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->SetValue(0);
    // The track is 540..740 on screen.
    events->PointerDown(0, {640, 360});
    // At value 0 the handle is centred on 540, so this press misses it and the value jumps to the
    // pointer: (640 - 540) / 200 of 100 is 50.
    EXPECT_FLOAT_EQ(slider->value(), 50);
    events->PointerMove(0, {690, 365});
    EXPECT_FLOAT_EQ(slider->value(), 75);
    events->PointerMove(0, {900, 365});
    // The pointer is 160 pixels past the track's end; the value stops at the maximum while the
    // drag goes on.
    EXPECT_FLOAT_EQ(slider->value(), 100);
    events->PointerUp(0, {900, 365});
    // The handle sits at the value; a press on it keeps the grip instead of jumping.
    EXPECT_FLOAT_EQ(handle->screenRect().center().x, 740);
    slider->SetValue(50);
    // The handle now covers 630..650, so the press lands on it, 5 pixels right of its centre. That
    // offset is kept through the drag: at 665 the centre goes to 660, and (660 - 540) / 200 gives
    // 60. No frame runs in between, so SetValue must have moved the handle already.
    events->PointerDown(0, {645, 360});
    EXPECT_FLOAT_EQ(slider->value(), 50);
    events->PointerMove(0, {665, 360});
    EXPECT_FLOAT_EQ(slider->value(), 60);
    events->PointerUp(0, {665, 360});
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group =
        MakeRect("Group", canvas, {0, 0}, {300, 50})->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image* img =
            MakeImage(("T" + std::to_string(i)).c_str(), group, {i * 100.f - 100, 0}, {50, 50});
        Toggle* toggle = img->gameObject()->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the listener runs.
        // Entries read as index and new state, so "2+" means the third toggle went on.
        toggle->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(toggle);
    }
    rt.RunFrame();  // Start: a group that needs one on turns the first on
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_EQ(changes, std::vector<std::string>{"0+"});

    changes.clear();
    Click(t[2]->rectTransform()->screenRect().center());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[2]});
    // The order matters to listeners: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // Clicking the one that is on does not switch it off...
    changes.clear();
    Click(t[2]->rectTransform()->screenRect().center());
    // The rule holds for code as well as for clicks: the group refuses the change and no listener
    // is told.
    t[2]->SetIsOn(false);
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(changes.empty());
    // ...unless the group allows it.
    group->allowSwitchOff = true;
    Click(t[2]->rectTransform()->screenRect().center());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"2-"});

    group->allowSwitchOff = false;
    t[1]->SetIsOn(true);
    // SetAllTogglesOff overrides the rule that SetIsOn(false) obeys: it clears the group even with
    // allowSwitchOff false.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle leaving the group no longer turns the others off.
    t[0]->SetIsOn(true);
    // The second toggle is off at this point, cleared by SetAllTogglesOff. Once out of the group
    // it can go on beside the first, and the group is left with two members.
    t[1]->SetGroup(nullptr);
    t[1]->SetIsOn(true);
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(ControlsTest, InputFieldEditsAndEnds) {
    Canvas* canvas = MakeCanvas();
    auto* field =
        MakeImage("Name", canvas, {0, 0}, {200, 30})->gameObject()->AddComponent<InputField>();
    Text* label = MakeRect("Text", field, {0, 0}, {200, 30})->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    // The limit counts code points, not bytes: the full text below is five characters in ten
    // bytes.
    field->characterLimit = 5;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    Click({640, 360});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui->focusedInputField(), field);
    field->AppendText("Jo\x01\xC3\xA9");                // control characters dropped
    field->AppendText("\xE0\xA4\xA8\xE0\xA4\xAE xyz");  // cut at five code points
    EXPECT_EQ(field->text(), "Jo\xC3\xA9\xE0\xA4\xA8\xE0\xA4\xAE");
    EXPECT_EQ(label->text, field->text());
    field->Backspace();  // a whole code point goes
    EXPECT_EQ(field->text(), "Jo\xC3\xA9\xE0\xA4\xA8");
    field->AppendText("\xFF");  // invalid bytes read as U+FFFD
    EXPECT_EQ(field->text(), "Jo\xC3\xA9\xE0\xA4\xA8\xEF\xBF\xBD");
    // The replacement character took the fifth place, so it has to go before "!" can fit.
    field->Backspace();
    field->AppendText("!\nignored");  // a newline submits
    EXPECT_EQ(field->text(), "Jo\xC3\xA9\xE0\xA4\xA8!");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{field->text()});
    // One notification for each of the four AppendText and two Backspace calls, however many
    // characters a call adds or drops.
    EXPECT_EQ(changed.size(), 6u);

    // A press elsewhere ends the edit too.
    Click({640, 360});
    // The second click gave the field focus again; this press lies outside it, so a second
    // end-of-edit is reported and the UI system forgets the field.
    events->PointerDown(0, {10, 10});
    events->PointerUp(0, {10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ui->focusedInputField(), nullptr);
}

TEST(UIEvent, ListenersAddedOrRemovedDuringInvoke) {
    UIEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, because the id is
    // known only once the second listener has been added.
    int second = 0;
    ev.AddListener([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Added now: runs from the next Invoke on (and adding many must not disturb
        // the running loop).
        for (int i = 0; i < 16; ++i)
            ev.AddListener([&calls, i](int w) {
                if (i == 0) calls.push_back("late" + std::to_string(w));
            });
        // The second listener has not had its turn yet when it is removed, so it is skipped within
        // the same Invoke and "b1" never appears. On the next Invoke the id is already gone and
        // removing it again changes nothing.
        ev.RemoveListener(second);
    });
    second = ev.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
    // The first listener plus two batches of 16, one added by each Invoke. The second batch did
    // not run, or "late2" would appear twice.
    EXPECT_EQ(ev.listenerCount(), 1 + 16 + 16);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(ev.listenerCount(), 0);
    // Copies (Instantiate) start empty: listeners belong to the original.
    ev.AddListener([&](int) { calls.push_back("x"); });
    UIEvent<int> copy = ev;
    EXPECT_EQ(copy.listenerCount(), 0);
}

TEST_F(ControlsTest, CopiesOfARowStartClean) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Row", canvas, {0, 0}, {100, 30});
    auto* button = img->gameObject()->AddComponent<Button>();
    int originalClicks = 0;
    button->onClick.AddListener([&] { ++originalClicks; });
    // Leaves a one-second fade running on the original, so the copy is taken in the middle of a
    // tween and must not inherit it.
    img->CrossFadeAlpha(0, 1, true);
    img->gameObject()->SetActive(false);

    GameObject* copy = Instantiate(img->gameObject(), canvas->transform());
    copy->SetActive(true);
    auto* copyButton = copy->GetComponent<Button>();
    EXPECT_EQ(copyButton->onClick.listenerCount(), 0);
    EXPECT_FALSE(copy->GetComponent<Image>()->isTweening());
    int copyClicks = 0;
    copyButton->onClick.AddListener([&] { ++copyClicks; });
    // Both rows lie at the screen's centre, but only the copy is active, so it alone can take the
    // click.
    Click({640, 360});
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);  // the original is inactive
}
