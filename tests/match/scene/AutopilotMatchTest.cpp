// A whole match played by the autopilot with a player who cannot die and a rifle at the
// spawn: it ends in a win, every bot that entered dies and leaves its box, and the kill
// reward is ten coins a kill the player was paid for.
#include <gtest/gtest.h>

#include <set>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchEvents.h"
#include "game/player/PlayerHealthManager.h"
#include "game/tools/Autopilot.h"
#include "tests/match/scene/MatchRun.h"

namespace {
// The match with the player unkillable, on the autopilot, and a rifle at its spawn.
struct AutopilotMatch : MatchRun {
    explicit AutopilotMatch(uint64_t seed) : MatchRun(seed) {
        rt->RunFrame();  // the player lands
        GameObject* player = GameObject::Find("Player");
        player->GetComponentInChildren<PlayerHealthManager>()->TestMode = true;
        player->AddComponent<Autopilot>();
        Transform* templates = GameObject::Find("Templates")->transform();
        GameObject* rifle = Instantiate(templates->Find("AssaultRifle")->gameObject());
        rifle->transform()->SetPosition(player->transform()->position() +
                                        player->transform()->forward() * 1.5f + Vec3::up);
        rifle->SetActive(true);
    }
    bool Ended() const { return recorder.Has(MatchEventType::MatchEnd); }
};
}  // namespace

// Whole matches are slow under the sanitizers: there, one seed.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSeeds[] = {1};
#else
constexpr uint64_t kSeeds[] = {1, 2, 3};
#endif

TEST(AutopilotMatchTest, AnUnkillablePlayerOnAutopilotWins) {
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        AutopilotMatch m(seed);
        while (!m.Ended() && Time::time() < 1500.f) m.rt->RunFrame();
        const auto ends = m.Of(MatchEventType::MatchEnd);
        ASSERT_EQ(ends.size(), 1u) << "no end by 1500 s";
        EXPECT_EQ(ends[0].result, "win");
        m.rt->RunSeconds(2.0);  // the last box
        std::set<std::string> died, boxed;
        for (const MatchEvent& e : m.Of(MatchEventType::BotDeath)) died.insert(e.name);
        for (const MatchEvent& e : m.Of(MatchEventType::LootBox)) boxed.insert(e.name);
        for (const MatchEvent& e : m.Of(MatchEventType::BotRelease)) {
            EXPECT_TRUE(died.count(e.name)) << e.name;
            EXPECT_TRUE(boxed.count(e.name)) << e.name;
        }
        const auto survivors = m.Of(MatchEventType::Survivors);
        ASSERT_FALSE(survivors.empty());
        EXPECT_EQ(survivors.back().count, 1);
        // The win's own reward comes as a payment after the end.
        int paidKills = 0;
        for (const MatchEvent& e : m.Of(MatchEventType::Coins)) paidKills += e.t < ends[0].t;
        EXPECT_GT(paidKills, 0);
        EXPECT_EQ(ends[0].kill, 10 * paidKills);
        int shots = 0;
        for (const MatchEvent& e : m.Of(MatchEventType::Shot)) shots += !e.hit.empty();
        EXPECT_GT(shots, 0) << "the autopilot hit something";
    }
}
