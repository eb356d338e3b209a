// Why a bot does what it does: the ring of its last reasons, its debug line, and the F3
// overlay that lists the nearest bots.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/bots/BotDebugOverlay.h"
#include "game/bots/BotReasons.h"
#include "tests/game/bots/BotArena.h"

// Ten reasons go into eight places, so "a" and "b" are pushed out and index 0 is "c", added with
// time 2.
TEST(BotReasonsTest, TheRingKeepsTheLastEightOldestFirst) {
    static const char* const whys[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    BotReasons r;
    // An empty ring answers with an empty string, not null, so it can be compared at once.
    EXPECT_STREQ(r.last(), "");
    for (int i = 0; i < 10; ++i) r.Add(i, whys[i]);
    ASSERT_EQ(r.size(), BotReasons::kSize);
    EXPECT_STREQ(r.at(0).why, "c");
    EXPECT_EQ(r.at(0).t, 2.0);
    EXPECT_STREQ(r.last(), "j");
    EXPECT_EQ(r.Joined().substr(0, 8), "c@2.00, ");
}

TEST(BotReasonsTest, TheOverlayShowsTheNearestBotsWithTheirReasons) {
    BotArena a;
    InputSystem* input = InputSystem::Install(a.rt);
    // The arena's player stands at z -50 by default, which puts this bot 10 m away and the other
    // 90 m.
    AIController* near = a.Release("Near", {0, 0, -40});
    a.Release("Far", {0, 0, 40});
    a.RunFor(1.f);
    EXPECT_NE(near->DebugLine().find("Near: "), std::string::npos);
    EXPECT_NE(near->DebugLine().find("woken by the player"), std::string::npos);

    GameObject* g = GameObject::CreateWith<RectTransform>("BotDebug");
    Text* text = g->AddComponent<Text>();
    // The text object starts hidden, so finding it active later shows that the key press opened
    // it.
    g->SetActive(false);
    auto* overlay = GameObject::Create("Overlay")->AddComponent<BotDebugOverlay>();
    overlay->text = text;
    a.RunFrames(2);
    input->scripted().Press("Debug");
    a.RunFrames(12);
    ASSERT_TRUE(g->activeSelf());
    const std::string lines = text->text;
    const size_t nearAt = lines.find("Near: "), farAt = lines.find("Far: ");
    ASSERT_NE(nearAt, std::string::npos) << lines;
    ASSERT_NE(farAt, std::string::npos) << lines;
    EXPECT_LT(nearAt, farAt) << "nearest first";
    // The key has to be let go for some frames, so that the next Press counts as a new one and
    // closes the overlay.
    input->scripted().Release("Debug");
    a.RunFrames(2);
    input->scripted().Press("Debug");
    a.RunFrames(2);
    EXPECT_FALSE(g->activeSelf());
}
