// The trigger relay, the finished-effect remover and the two scene-editing helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsUpdater.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/MyTrigger.h"
#include "game/world/NavMeshground.h"
#include "game/world/ParticleSystemAutoDestroy.h"
#include "game/world/PathDraw.h"
#include "support/LogCapture.h"

namespace {
// Takes "TriggerEvent" and keeps its text.
class TriggerReceiver : public Behaviour {
    ZF_COMPONENT(TriggerReceiver)
  public:
    std::vector<std::string> heard;
    // Returns false for other names, which reports the message as not taken; only "TriggerEvent"
    // is recorded.
    bool HandleMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "TriggerEvent") return false;
        heard.push_back(arg.stringValue);
        return true;
    }
};

struct PhysicsScene {
    Runtime rt;
    PhysicsScene() { PhysicsSystem::Install(rt); }
    // Ground whose top is at `top` under x, z in -50..50.
    static void Ground(float top) {
        GameObject* g = GameObject::Create("Ground");
        // The box is 1 high, so its centre lies half a unit below the top: for a top of 3 it spans
        // 2 to 3.
        g->transform()->SetPosition({0, top - 0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {100, 1, 100};
    }
};

// A trigger box reaching 1 unit to each side of `at`. GM stays unset, so the caller decides who,
// if anyone, is told.
MyTrigger* Gate(const char* name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    return g->AddComponent<MyTrigger>();
}

GameObject* Walker(Vector3 at) {
    GameObject* g = GameObject::Create("Walker");
    g->transform()->SetPosition(at);
    g->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Kinematic, so gravity does not pull the walker down in a scene without ground and it goes
    // where MovePosition sends it.
    g->AddComponent<Rigidbody>()->isKinematic = true;
    return g;
}
}  // namespace

TEST(RelayAndHelpersTest, ATriggerTellsItsReceiverItsOwnName) {
    PhysicsScene s;
    GameObject* gm = GameObject::Create("GM");
    auto* receiver = gm->AddComponent<TriggerReceiver>();
    MyTrigger* north = Gate("NorthGate", {0, 0, 10});
    north->GM = gm;
    MyTrigger* lone = Gate("LoneGate", {0, 0, -10});  // no GM: nothing happens
    MyTrigger* deaf = Gate("DeafGate", {10, 0, 0});   // a GM that takes no such message
    deaf->GM = GameObject::Create("Deaf");
    // Starts 10 units from each gate's centre, well clear of boxes that reach 1 unit, so the check
    // below can require silence.
    GameObject* walker = Walker({0, 0, 0});
    s.rt.RunFrames(3);
    EXPECT_TRUE(receiver->heard.empty());
    for (Vector3 p : {Vector3(0, 0, 10), Vector3(0, 0, -10), Vector3(10, 0, 0)}) {
        walker->GetComponent<Rigidbody>()->MovePosition(p);
        // Three frames at the default 60 a second cover 0.05 s, enough for at least two physics
        // steps of 0.02 s to carry out the move and report the contact.
        s.rt.RunFrames(3);
    }
    // One entry also shows that leaving the north gate sends no second message.
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"NorthGate"});
    // Called directly on a gate without a GM; it only has to return.
    lone->Desable();
}

TEST(RelayAndHelpersTest, AFinishedEffectRemovesItsObject) {
    Runtime rt;
    ParticleSystemsUpdater::Install(rt);
    GameObject* effect = GameObject::Create("Spark");
    auto* ps = effect->AddComponent<ParticleSystem>();
    // Emission lasts 0.2 s and a particle lives 0.5 s, so the last ones die at about 0.7 s. The
    // checks at 0.5 s and 1.5 s fall on either side of that.
    ps->startLifetime = 0.5f;
    ps->duration = 0.2f;
    ps->emissionRate = 50;
    ps->Play();  // from its creation, as such effects are made
    effect->AddComponent<ParticleSystemAutoDestroy>();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where the raw
    // pointer could not.
    Ref<GameObject> alive = effect;
    // With no particle system to wait for, this object has to survive.
    GameObject* bare = GameObject::Create("NoEffect");
    bare->AddComponent<ParticleSystemAutoDestroy>();
    Ref<GameObject> bareRef = bare;
    rt.RunSeconds(0.5);
    EXPECT_TRUE(alive);  // still emitting or with particles left
    rt.RunSeconds(1.0);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(bareRef);
}

TEST(RelayAndHelpersTest, ALinkIsLaidOnTheGroundAndEachTurnActsOnce) {
    PhysicsScene s;
    PhysicsScene::Ground(3.f);
    GameObject* g = GameObject::Create("Link");
    g->transform()->SetPosition({1, 5, 1});
    auto* link = g->AddComponent<NavLink>();
    link->startPoint = {0, 0, 0};
    // The two ends start at different heights, 0 and 4, so equal heights afterwards show that each
    // was laid on its own.
    link->endPoint = {2, 4, -3};
    auto* snap = g->AddComponent<NavMeshground>();
    // Both turns are requested at once and add up in a single step: 45 + 90 = 135 degrees. The
    // link's ends are in the object's space, so their x and z stay the same through the turn.
    snap->rotate45 = true;
    snap->rotate90 = true;
    snap->EditStep();
    // Ground at 3: each end at 3 + 0.2 - the object's height of 5, x and z kept.
    EXPECT_NEAR(link->startPoint.y, -1.8f, 1e-3f);
    EXPECT_EQ(link->startPoint.x, 0);
    EXPECT_FLOAT_EQ(link->endPoint.x, 2);
    EXPECT_NEAR(link->endPoint.y, -1.8f, 1e-3f);
    EXPECT_FLOAT_EQ(link->endPoint.z, -3);
    // The test never assigned it: the step found the NavLink on its own object.
    EXPECT_EQ(snap->link.get(), link);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 135.f, 1e-3f);
    // Each request clears itself once carried out, which is what keeps the next step from
    // repeating it.
    EXPECT_FALSE(snap->OK || snap->rotate45 || snap->rotate90);

    // Later steps change nothing until asked; a turn alone leaves the link where it is.
    link->endPoint.y = 7;
    // A height of 7 differs from the laid -1.8, so laying the link again would show.
    snap->EditStep();
    EXPECT_FLOAT_EQ(link->endPoint.y, 7);
    snap->rotate45 = true;
    snap->EditStep();
    EXPECT_FLOAT_EQ(link->endPoint.y, 7);
    // Only the new 45 degrees are added to the 135 from before.
    EXPECT_NEAR(g->transform()->eulerAngles().y, 180.f, 1e-3f);
}

TEST(RelayAndHelpersTest, WithNoGroundInReachOrNoLinkNothingMoves) {
    PhysicsScene s;
    PhysicsScene::Ground(-30.f);  // beyond the ray's 20 m
    GameObject* g = GameObject::Create("Link");
    auto* link = g->AddComponent<NavLink>();
    link->endPoint = {0, 1, 2};
    g->AddComponent<NavMeshground>()->EditStep();
    // Had the ground been reached, the end would lie at -30 + 0.2 = -29.8.
    EXPECT_EQ(link->endPoint, Vector3(0, 1, 2));

    LogCapture log;
    GameObject* bare = GameObject::Create("NoLink");
    // Without a link the step logs a line naming the object and goes no further.
    bare->AddComponent<NavMeshground>()->EditStep();
    EXPECT_TRUE(log.Contains("NavMeshground: \"NoLink\" has no NavLink"));
}

TEST(RelayAndHelpersTest, APathPointSnapsATenthAboveTheGroundOnce) {
    struct Case {
        // When the ray misses, expectedY equals markerY.
        float ground, markerY, expectedY;
        bool snapped;
    };
    // The ray starts 1 m above the marker and reaches 10 m down.
    for (Case c :
         {Case{0.f, 2.f, 0.1f, true}, Case{2.5f, 2.f, 2.6f, true}, Case{-9.5f, 2.f, 2.f, false}}) {
        // A fresh scene for each case, so the ground of an earlier one cannot catch the ray.
        PhysicsScene s;
        PhysicsScene::Ground(c.ground);
        GameObject* g = GameObject::Create("PathPoint");
        g->transform()->SetPosition({4, c.markerY, -2});
        auto* point = g->AddComponent<PathDraw>();
        point->EditStep();  // not asked: stays
        EXPECT_FLOAT_EQ(g->transform()->position().y, c.markerY);
        point->Raycast = true;
        point->EditStep();
        EXPECT_NEAR(g->transform()->position().y, c.expectedY, 1e-3f) << c.ground;
        EXPECT_FLOAT_EQ(g->transform()->position().x, 4);
        EXPECT_FLOAT_EQ(g->transform()->position().z, -2);
        // Holds for the miss as well: the request is used up even when nothing was hit.
        EXPECT_FALSE(point->Raycast);
    }
}
