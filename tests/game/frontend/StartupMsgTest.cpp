// The one-time startup message and the link button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/LinkOpener.h"
#include "game/frontend/StartupMsg.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// One launch on a profile folder: the message object under the component's object.
struct Launch {
    Runtime rt;
    StartupMsg* startup = nullptr;
    GameObject* msg = nullptr;
    // The message starts hidden under an active holder. `msg` and `id` are set after AddComponent
    // but before any frame runs, so the component starts with both in place.
    Launch(const TempDir& profile, int id) {
        PrefsSystem::Install(rt, profile.str());
        GameObject* holder = GameObject::Create("StartupMsg");
        msg = GameObject::Create("Message", holder->transform());
        msg->SetActive(false);
        startup = holder->AddComponent<StartupMsg>();
        startup->msg = msg;
        startup->id = id;
    }
    // Takes a reading of the game clock, not a duration: RunUntil(3.05) after RunUntil(2.95) adds
    // 0.1 s. The 1e-6 absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    void RunUntil(double seconds) {
        while (Time::timeAsDouble() + 1e-6 < seconds) rt.RunFrame();
    }
};
}  // namespace

// Checks at 2.95 s and 3.05 s bracket the moment of showing by three frames on each side. The
// three launches share a folder, so the refusal must persist, and must count for message id 1
// only.
TEST(StartupMsgTest, ShownThreeSecondsInUntilThePlayerSaysNoMore) {
    TempDir profile;
    {
        Launch first(profile, 1);
        first.RunUntil(2.95);
        EXPECT_FALSE(first.msg->activeSelf());
        first.RunUntil(3.05);
        EXPECT_TRUE(first.msg->activeSelf()) << "first launch: shown at 3 s";
        first.startup->DontShowAgain();
        EXPECT_FALSE(first.startup->gameObject()->activeSelf());
    }
    {
        Launch again(profile, 1);
        again.RunUntil(10);
        EXPECT_FALSE(again.msg->activeSelf()) << "never again after a restart";
    }
    {
        Launch other(profile, 2);
        other.RunUntil(3.05);
        EXPECT_TRUE(other.msg->activeSelf()) << "another message id is shown";
    }
}

TEST(StartupMsgTest, AnEmptyLinkIsALogLineOnly) {
    Runtime rt;
    // The component is left without an address.
    auto* opener = GameObject::Create("Link")->AddComponent<LinkOpener>();
    LogCapture log;
    opener->openLink();
    EXPECT_TRUE(log.Contains("Link not opened: the address is empty"));
}
