// The player template: what the game's components expect of it (behaviours, camera,
// animation parameters, states and layers), and that it walks, sprints, strafes, stands
// still without input and vaults with its own animations.
#include <gtest/gtest.h>

#include "content/match/Outfit.h"
#include "content/match/PlayerCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/ClothManager.h"
#include "game/player/MoveBehaviour.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/ThirdPersonOrbitCam.h"
#include "support/TempDir.h"

namespace {
using PT = AnimatorControllerParameterType;

// A complete small world for one test. Members are destroyed in reverse order, so the runtime goes
// before the directory that its preferences were set up with. The raw pointers belong to the scene
// and are valid only as long as the runtime.
struct PlayerScene {
    TempDir dir;
    Runtime rt;
    InputSystem* input;
    GameObject* player;
    Animator* anim;
    MoveBehaviour* move;
    PlayerScene() {
        // The systems are installed before any object is made, and the ground before the player,
        // who would otherwise fall during the settling time.
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        // The box is 1 high and centred at -0.5, so its top, the ground, lies at height 0.
        Box({0, -0.5f, 0}, {200, 1, 200});
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        player = BuildPlayerCharacter();
        anim = player->GetComponent<Animator>();
        move = player->GetComponent<MoveBehaviour>();
        RunFor(0.5f);  // settles on the ground
    }
    void Box(Vector3 centre, Vector3 size) {
        GameObject* g = GameObject::Create("Box");
        g->transform()->SetPosition(centre);
        g->AddComponent<BoxCollider>()->SetSize(size);
    }
    // Runs whole frames until the game time has moved on by the given seconds. The small margin
    // keeps rounding from adding a frame: at 0.49999 with an end of 0.5 the loop stops.
    void RunFor(float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) rt.RunFrame();
    }
    Vector3 Feet() const { return player->transform()->position(); }
    const AnimatorController& Controller() const { return *anim->runtimeAnimatorController; }
};

TEST(PlayerCharacterTest, CarriesTheBehavioursAndTheOrbitCamera) {
    PlayerScene s;
    auto* manager = s.player->GetComponent<BasicBehaviour>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(s.move, nullptr);
    // With no input given, walking has to be the behaviour in charge from the start.
    EXPECT_TRUE(manager->IsCurrentBehaviour(s.move->GetBehaviourCode()));
    EXPECT_EQ(s.player->GetComponent<PlayerHealthManager>()->behaviourManager.get(), manager);
    EXPECT_TRUE(s.anim->applyRootMotion);
    EXPECT_EQ(manager->GetAnim(), s.anim);
    ASSERT_NE(manager->GetCamScript(), nullptr);
    GameObject* cam = GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag, "MainCamera");
    // The link must hold both ways: the manager's camera script is the one on the tagged camera
    // object, and that script follows this player.
    EXPECT_EQ(manager->GetCamScript(), cam->GetComponent<ThirdPersonOrbitCam>());
    EXPECT_EQ(manager->GetCamScript()->player.get(), s.player->transform());
    EXPECT_NEAR(manager->colExtents.x, 0.3f, 1e-3f);
}

TEST(PlayerCharacterTest, TheControllerHasTheParametersTheGameWrites) {
    PlayerScene s;
    const std::pair<const char*, PT> expected[] = {
        {"H", PT::Float},
        {"V", PT::Float},
        {"Speed", PT::Float},
        {"GHeight", PT::Float},
        {"pos", PT::Float},
        {"Grounded", PT::Bool},
        {"Jump", PT::Bool},
        {"Crouch", PT::Bool},
        {"Aim", PT::Bool},
        {"Corner", PT::Bool},
        {"Cover", PT::Bool},
        {"BlockedAim", PT::Bool},
        {"climber", PT::Int},
        {"Die", PT::Bool},
        {"heal", PT::Trigger},
        {"Weapon", PT::Int},
        {"Reload", PT::Bool},
        {"Shooting", PT::Trigger},
        {"ChangeWeapon", PT::Trigger},
    };
    for (const auto& [name, type] : expected) {
        // Parameters are found by the hash of their name, so a misspelt one is noticed only at run
        // time. The assertion must stop the test on a negative index, since the next line uses it
        // to read the array.
        const int i = s.Controller().FindParameter(StringToHash(name));
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(s.Controller().parameters[i].type, type) << name;
    }
    // This holds only because the scene has already let the player settle on the ground.
    EXPECT_TRUE(s.anim->GetBool("Grounded"));
    EXPECT_GE(s.Controller().layers.size(), 6u);  // the vault switches layers 1 to 5
    EXPECT_GE(s.Controller().FindState(0, "Fall"), 0);
    EXPECT_GE(s.Controller().FindState(0, "Healing"), 0);
}

TEST(PlayerCharacterTest, EachClimberValueLeadsToAVaultWithItsCurveAndEvents) {
    PlayerScene s;
    const AnimatorController& c = s.Controller();
    const int idle = c.FindState(0, "Idle");
    for (int climber = 1; climber <= 3; ++climber) {
        const AnimatorState* vault = nullptr;
        // Searches the transitions leaving Idle for one that asks for exactly this climber value.
        // The destination is an index into the states of the same layer.
        for (const AnimatorStateTransition& t : c.layers[0].states[idle].transitions) {
            for (const AnimatorCondition& k : t.conditions)
                if (k.mode == AnimatorConditionMode::Equals &&
                    k.parameter == StringToHash("climber") && k.threshold == climber)
                    vault = &c.layers[0].states[t.destination];
        }
        ASSERT_NE(vault, nullptr) << climber;
        EXPECT_EQ(vault->tag, "Climb");
        // The vault is steered by its clip: a single curve drives "pos" from 0 at the start to 1
        // at the end, and two events mark the stages, "climb" before "finish".
        ASSERT_EQ(vault->curves.size(), 1u);
        EXPECT_EQ(vault->curves[0].first, StringToHash("pos"));
        EXPECT_FLOAT_EQ(vault->curves[0].second.Evaluate(0.f), 0.f);
        EXPECT_FLOAT_EQ(vault->curves[0].second.Evaluate(1.f), 1.f);
        ASSERT_EQ(vault->events.size(), 2u);
        EXPECT_EQ(vault->events[0].functionName, "climb");
        EXPECT_EQ(vault->events[1].functionName, "finish");
        EXPECT_LT(vault->events[0].time, vault->events[1].time);
    }
}

TEST(PlayerCharacterTest, WithoutInputThePlayerStandsStill) {
    PlayerScene s;
    const Vector3 before = s.Feet();
    const float yaw = s.player->transform()->eulerAngles().y;
    // Three seconds are long enough for a slow drift from root motion or physics to add up past
    // the centimetre allowed below.
    s.RunFor(3.f);
    EXPECT_LT(Vec3::Distance(s.Feet(), before), 0.01f);
    EXPECT_FLOAT_EQ(s.player->transform()->eulerAngles().y, yaw);
}

// One way of moving, with the stick's values and the range the player must have covered. The
// height in both vectors is ignored, as the test compares only the x and z axes.
struct GaitCase {
    const char* name;
    float h, v;
    bool sprint;
    Vector3 minMove, maxMove;  // metres covered in 2 s
};

class PlayerGaitTest : public ::testing::TestWithParam<GaitCase> {};

TEST_P(PlayerGaitTest, RootMotionMovesThePlayer) {
    const GaitCase& c = GetParam();
    PlayerScene s;
    const Vector3 start = s.Feet();
    // The input is set once and never released, so it lasts for the whole two seconds.
    s.input->scripted().SetAxis("Horizontal", c.h);
    s.input->scripted().SetAxis("Vertical", c.v);
    if (c.sprint) s.input->scripted().Press("Sprint");
    s.RunFor(2.f);
    const Vector3 moved = s.Feet() - start;
    // Axes 0 and 2 are x and z. Height has its own check below, against the starting level.
    for (int k : {0, 2}) {
        EXPECT_GE(moved[k], c.minMove[k]) << "axis " << k;
        EXPECT_LE(moved[k], c.maxMove[k]) << "axis " << k;
    }
    EXPECT_NEAR(moved.y, 0.f, 0.05f);
}

// The ranges are distances over two seconds: walking 2.5 to 3.7 m is 1.25 to 1.85 m/s, and
// sprinting 8 to 12.1 m is 4 to 6.05 m/s. Back mirrors the walk, and the axis not asked for may
// stray by 0.1 m. The last argument names each case in the test report.
INSTANTIATE_TEST_SUITE_P(
    Gaits, PlayerGaitTest,
    ::testing::Values(GaitCase{"Walk", 0, 1, false, {-0.1f, 0, 2.5f}, {0.1f, 0, 3.7f}},
                      GaitCase{"Sprint", 0, 1, true, {-0.1f, 0, 8.f}, {0.1f, 0, 12.1f}},
                      GaitCase{"Back", 0, -1, false, {-0.1f, 0, -3.7f}, {0.1f, 0, -2.5f}},
                      GaitCase{"Strafe", 1, 0, false, {2.f, 0, -0.1f}, {3.3f, 0, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerCharacterTest, VaultsOverAKneeHighBoxAndLandsBeyondIt) {
    PlayerScene s;
    const Vector3 start = s.Feet();
    // Centred 0.4 above the feet and 0.8 high, the box stands on the ground. In depth it reaches
    // from 0.4 to 0.8 m ahead, which is where the landing check below gets its 0.8.
    s.Box(start + Vector3(0, 0.4f, 0.6f), {2, 0.8f, 0.4f});  // near face 0.4 m ahead
    s.input->scripted().Press("Jump");
    s.rt.RunFrame();
    // The kind of vault is chosen within the very frame that sees the jump pressed, and a box of
    // this height must give 1.
    ASSERT_EQ(s.anim->GetInteger("climber"), 1);
    bool climbed = false;
    // The climbing flag is up for only part of these frames, so it is gathered over all of them.
    // Afterwards it must be down again, which shows that the vault both began and ended.
    for (int i = 0; i < 120; ++i) {
        s.rt.RunFrame();
        climbed |= s.move->isClimbing;
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(s.move->isClimbing);
    EXPECT_GT(s.Feet().z, start.z + 0.8f);  // past the box's far face
    EXPECT_NEAR(s.Feet().y, start.y, 0.05f);
    // The body has to be back under physics after the vault, or the player would no longer fall or
    // collide as before.
    EXPECT_FALSE(s.player->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(s.anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}
}  // namespace

// The wardrobe saves hair styles and hats as one "hat" value; the match's player must carry
// the same pieces, or a hair style chosen in the menu would show nothing in the match.
TEST(PlayerCharacterTest, WearsEveryHairStyleAndHatTheWardrobeOffers) {
    PlayerScene s;
    // The argument makes the search include inactive children.
    auto* cm = s.player->GetComponentInChildren<ClothManager>(true);
    ASSERT_NE(cm, nullptr);
    // One list holds both kinds: hats come below kFirstHairStyle and hair styles from there to the
    // end. The index is what selects a piece, so a piece added in the middle would shift all those
    // after it.
    ASSERT_EQ((int)cm->HatsHelmet.size(), Outfit::kFirstHairStyle + Outfit::kHairStyles);
    for (int i = 3; i < (int)cm->HatsHelmet.size(); ++i) {
        cm->SetHatsHelment(i);
        ASSERT_TRUE(cm->HatsHelmet[i]);
        EXPECT_TRUE(cm->HatsHelmet[i]->activeSelf()) << i;
        const std::string& name = cm->HatsHelmet[i]->name;
        // The index decides which name is expected, so a hair style that slipped in among the hats
        // fails here even when the list has the right length.
        EXPECT_EQ(name.rfind(i < Outfit::kFirstHairStyle ? "Hat (" : "Hair (", 0), 0u) << name;
    }
}
