// Devices through SDL's own events in a real window: keys go by their place on the keyboard
// whatever the layout prints on them, and a game controller plugged in, pulled out and
// plugged in again in the middle of a run plays each time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/desktop/Desktop.h"
#include "engine/input/ControlScheme.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"

namespace {
// Runs one step a frame; a step returns false to wait a frame and try again (at most 60).
class StepRunner : public Behaviour {
    ZF_COMPONENT(StepRunner)
  public:
    std::vector<std::pair<std::string, std::function<bool()>>> steps;
    size_t next = 0;
    int waited = 0;
    std::string stuckAt;

    void Update() override {
        if (next >= steps.size()) {
            Application::Quit();
            return;
        }
        if (steps[next].second()) {
            ++next;
            waited = 0;
        } else if (++waited > 60) {
            stuckAt = steps[next].first;
            Application::Quit();
        }
    }
};

// A key event as SDL reports it: the key's place (scancode) and what the layout prints on
// it (keycode).
void PushKey(SDL_Scancode place, SDL_Keycode printed, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = printed;
    SDL_PushEvent(&e);
}

bool Walking() {
    return VirtualInput::GetAxis("Vertical") > 0.5f;
}

struct DesktopDevicesTest : ::testing::Test {
    VirtualDisplay display;
    std::unique_ptr<Runtime> rt;
    StepRunner* runner = nullptr;

    void SetUp() override {
        if (!display.ok()) GTEST_SKIP() << "no X display and no Xvfb";
        RuntimeOptions ro;
        ro.headless = false;
        ro.clock = std::make_unique<RealClock>();
        rt = std::make_unique<Runtime>(std::move(ro));
        runner = GameObject::Create("Steps")->AddComponent<StepRunner>();
    }
    void Step(std::string name, std::function<bool()> f) {
        runner->steps.emplace_back(std::move(name), std::move(f));
    }
    void Run() {
        DesktopOptions o;
        o.seconds = 30;  // a limit only: the steps end the run
        ASSERT_EQ(RunDesktop(*rt, o), 0);
        EXPECT_EQ(runner->stuckAt, "") << "the step that never came true";
        EXPECT_EQ(runner->next, runner->steps.size());
    }
};
}  // namespace

TEST_F(DesktopDevicesTest, KeysKeepTheirPlacesWhenTheLayoutChanges) {
    // Forward on the key at W's place, and the jump moved to the key at Q's place.
    ControlScheme scheme = ControlScheme::Default();
    ASSERT_TRUE(scheme.AssignKey("Jump", BindSlot::Key, KeyCode::Q).done);
    InputSystem::Install(*rt)->SetBindings(scheme.ToBindings());
    auto press = [](SDL_Scancode place, SDL_Keycode printed, bool down) {
        return [=] {
            PushKey(place, printed, down);
            return true;
        };
    };
    // US layout.
    Step("W down", press(SDL_SCANCODE_W, SDLK_w, true));
    Step("walks on W", Walking);
    Step("W up", press(SDL_SCANCODE_W, SDLK_w, false));
    Step("stops", [] { return !Walking(); });
    // French layout: the key at W's place prints Z, the key printing W sits at Z's place.
    Step("Z-printing key at W's place down", press(SDL_SCANCODE_W, SDLK_z, true));
    Step("walks on it", Walking);
    Step("up again", press(SDL_SCANCODE_W, SDLK_z, false));
    Step("stops again", [] { return !Walking(); });
    Step("W-printing key at Z's place down", press(SDL_SCANCODE_Z, SDLK_w, true));
    Step("a frame later", [] { return true; });
    Step("does not walk", [] { return !Walking(); });
    Step("and up", press(SDL_SCANCODE_Z, SDLK_w, false));
    Step("A-printing key at Q's place down", press(SDL_SCANCODE_Q, SDLK_a, true));
    Step("jumps", [] { return VirtualInput::GetButton("Jump"); });
    Step("and up", press(SDL_SCANCODE_Q, SDLK_a, false));
    Step("lets go", [] { return !VirtualInput::GetButton("Jump"); });
    Run();
}

TEST_F(DesktopDevicesTest, AControllerPluggedInMidRunPlaysAndLetsGoWhenPulledOut) {
    int device = -1;
    auto plugIn = [&device] {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        return device >= 0;
    };
    // The pad the game opened on its own from the hot-plug event.
    auto opened = [&device]() -> SDL_Joystick* {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    };
    auto pressA = [&](bool down) {
        return [&opened, down] {
            SDL_Joystick* pad = opened();
            return pad && SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down) == 0;
        };
    };
    auto pullOut = [&device] { return SDL_JoystickDetachVirtual(device) == 0; };
    for (int round = 0; round < 2; ++round) {
        const std::string r = " (round " + std::to_string(round + 1) + ")";
        Step("plug in" + r, plugIn);
        Step("the game opens it" + r, [&] { return opened() != nullptr; });
        Step("press A" + r, pressA(true));
        Step("jumps" + r, [] { return VirtualInput::GetButton("Jump"); });
        Step("pull out while held" + r, pullOut);
        Step("lets go" + r, [] { return !VirtualInput::GetButton("Jump"); });
    }
    Run();
}
