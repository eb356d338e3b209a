// A weapon's sounds: the pick sound when taken in hand, the drop sound when it hits
// something other than the player while the player is within 5 units.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collision.h"

namespace {
// The members are initialised in order after the base scene, which already provides the runtime
// and the player they use. The clips are set in the constructor body, before any frame runs, and
// the hand is a child of the player, so a hit on it tests more than the player's root object.
struct SoundScene : WeaponTestScene {
    AudioSystem* audio = AudioSystem::Install(rt);
    GameObject* hand = GameObject::Create("Hand", player->transform());
    InteractiveWeapon* w = Weapon({0, 0.2f, 0});
    SoundScene() {
        w->pickSound = AudioClip::Create("Pick", std::vector<float>(100, 0.f));
        w->dropSound = AudioClip::Create("Thud", std::vector<float>(100, 0.f));
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const PlayedSound& p : audio->played())
            out.push_back(p.clip + "@" + std::to_string(p.volume).substr(0, 3));
        return out;
    }
};
}  // namespace

TEST(WeaponSoundTest, DropSoundOnlyForHitsNearThePlayerThatAreNotThePlayer) {
    struct Case {
        const char* what;
        float playerDistance;
        bool hitsPlayer;
        bool sounds;
    } cases[] = {
        {"ground near", 4.9f, false, true},
        {"ground far", 5.1f, false, false},
        {"player's hand", 1.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Played sounds pile up in the audio system, so each case needs a fresh scene to compare
        // against the whole list.
        SoundScene s;
        s.PlayerAt({c.playerDistance, 0.2f, 0});
        s.rt.RunFrame();
        Collision hit;
        hit.gameObject = c.hitsPlayer ? s.hand : GameObject::Find("Ground");
        // The hit is passed in directly, with only its object filled in, so no physics contact is
        // needed.
        s.w->OnCollisionEnter(hit);
        EXPECT_EQ(s.Played(),
                  c.sounds ? std::vector<std::string>{"Thud@0.5"} : std::vector<std::string>{});
    }
}

TEST(WeaponSoundTest, PickSoundOnlyWhenTakenInHand) {
    SoundScene s;
    s.rt.RunFrame();
    s.w->Toggle(false);
    EXPECT_TRUE(s.Played().empty());
    s.w->Toggle(true);
    // The list is never cleared, so a single entry also confirms that Toggle(false) added nothing.
    EXPECT_EQ(s.Played(), std::vector<std::string>{"Pick@0.5"});
}
