// Typing on the desktop: keys typed through the X server reach the focused input field
// (text, Backspace, Enter) and no game control; once the edit ends the keys play again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "VirtualDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/desktop/Desktop.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Set by the typist thread and read in the probe's Update on the thread running the game, hence
// atomic.
std::atomic<bool> gTypistDone{false};

// Focuses the field at start and watches the game's controls every frame.
class TypingProbe : public Behaviour {
    ZF_COMPONENT(TypingProbe)
  public:
    // Must be set before the first frame, because Start uses it without a check.
    Ref<InputField> field;
    // These flags latch: once set they stay set, so a key seen for a single frame is still known
    // when the run is over.
    bool walkedWhileTyping = false, pausedWhileTyping = false, walkedAfter = false;
    std::string submitted;

    void Start() override {
        field->onEndEdit.AddListener([this](std::string text) { submitted = text; });
        field->ActivateInputField();
    }
    void Update() override {
        const bool typing = field->isFocused();
        const bool walking = VirtualInput::GetAxis("Vertical") != 0.f;
        if (typing && walking) walkedWhileTyping = true;
        // Tests both the press and the held state, so a leaked key is caught whichever of the two
        // shows it.
        if (typing && (PlatformInput::GetButtonDown("Pause") || PlatformInput::GetButton("Pause")))
            pausedWhileTyping = true;
        if (!typing && walking) walkedAfter = true;
        if (gTypistDone) Application::Quit();
    }
};

void Run(const std::string& command) {
    CommandOutput(command);
}

// Types into the game's window through the X server, as a player would.
void Type() {
    // The search waits for the window to appear, and the timeout bounds that wait so the thread
    // cannot hang. The trailing newline is stripped below, which leaves an empty string when no
    // window was found.
    std::string window = CommandOutput(
        "timeout 30 xdotool search --sync --onlyvisible --name '^Zonefall$' | head -n 1");
    while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
    if (!window.empty()) {
        // Leaves the game time to run Start and focus the field before the first key arrives.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Run("xdotool windowfocus --sync " + window);
        // The text is chosen to hold keys that also play: w walks and p pauses. Backspace then
        // removes the 1 and a 2 is typed, so the field should end as "wasp 2".
        Run("xdotool type --delay 60 'wasp 1'");
        Run("xdotool key --delay 60 BackSpace");
        Run("xdotool type --delay 60 2");
        Run("xdotool key Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Held for 600 ms so that many frames can see the axis move, after a pause that lets Enter
        // end the edit first.
        Run("xdotool keydown w");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Run("xdotool keyup w");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Set even when no window was found, so the probe ends the run without waiting for its time
    // limit.
    gTypistDone = true;
}
}  // namespace

TEST(DesktopTypingTest, TypedKeysFillTheFieldAndPlayNoGameControlUntilEnter) {
    // Declared before the runtime so that the display is still there while the runtime is torn
    // down.
    VirtualDisplay display;
    if (!display.ok()) GTEST_SKIP() << "no X display and no Xvfb";
    if (CommandOutput("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
    RuntimeOptions ro;
    ro.headless = false;
    // Real time is needed because the keys come from another process that keeps its own delays.
    ro.clock = std::make_unique<RealClock>();
    Runtime rt(std::move(ro));

    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* box = GameObject::CreateWith<RectTransform>("Name", canvas->transform());
    auto* rect = static_cast<RectTransform*>(box->transform());
    rect->sizeDelta = {400, 60};
    InputField* field = box->AddComponent<InputField>();
    GameObject* label = GameObject::CreateWith<RectTransform>("Text", box->transform());
    field->textComponent = label->AddComponent<Text>();
    TypingProbe* probe = GameObject::Create("Probe")->AddComponent<TypingProbe>();
    probe->field = field;

    // Cleared before the thread starts: the flag is global, and a repeat of the test in one
    // process would otherwise quit on its first frame.
    gTypistDone = false;
    // Typing needs its own thread because RunDesktop keeps this one busy until the run ends.
    std::thread typist(Type);
    DesktopOptions o;
    o.seconds = 40;  // a limit only: the probe ends the run once the typing is done
    const int rc = RunDesktop(rt, o);
    // Joined before the first assertion: a failed ASSERT returns from the test, and destroying a
    // thread that was not joined terminates the program.
    typist.join();
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(field->text(), "wasp 2");
    EXPECT_EQ(probe->submitted, "wasp 2") << "Enter submits the field";
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(probe->walkedWhileTyping) << "typed w must not walk";
    EXPECT_FALSE(probe->pausedWhileTyping) << "typed p must not pause";
    EXPECT_TRUE(probe->walkedAfter) << "after Enter, W walks again";
}
