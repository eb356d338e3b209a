// Trigger and contact callbacks after the step.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collision.h"

namespace {
// Trigger and contact callbacks are turned into lines of text, and counting those lines shows who
// was told what and how often. Listeners write through this global, which the fixture points at
// its own list for the length of a test; while it is null they record nothing. A test places
// listeners, runs steps, counts exact strings and then clears the list, so that the next phase is
// counted alone. Details that text can't carry, such as contact points, are kept in the listener's
// fields.
std::vector<std::string>* gEvents = nullptr;

// Writes "<owner>:<Event>:<other>" for every callback it gets.
class Listener : public Behaviour {
    ZF_COMPONENT(Listener)
  public:
    void Note(const char* what, Collider* other) {
        // A null collider is written as "?", so it shows up as a wrong name in the list and does
        // not crash the callback.
        if (gEvents) gEvents->push_back(name() + ":" + what + ":" + (other ? other->name() : "?"));
    }
    void OnTriggerEnter(Collider* o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider* o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider);
        last = c;
        for (auto& k : last.contacts)
            k.thisCollider = k.otherCollider = nullptr;  // not kept past the call
        // Read from the argument, since the pointers in the copy have just been cleared. It stays
        // null when the collision has no contacts.
        enterSelf = c.contactCount() > 0 ? c.GetContact(0).thisCollider : nullptr;
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override {
        Note("CollisionExit", c.collider);
        exitContacts = c.contactCount();
    }
    // Written on enter alone, so later stay and exit calls do not overwrite what the landing
    // reported.
    Collision last;
    Collider* enterSelf = nullptr;
    // -1 means that no exit has come yet, which keeps it apart from an exit with zero contacts.
    int exitContacts = -1;
};

struct EventsTest : PhysicsFixture {
    std::vector<std::string> events;
    void SetUp() override { gEvents = &events; }
    // The list is destroyed before the base fixture. A callback raised while the base shuts down
    // would write into a dead vector if the pointer were left set.
    void TearDown() override { gEvents = nullptr; }
    int Count(const std::string& e) const {
        return int(std::count(events.begin(), events.end(), e));
    }
};

TEST_F(EventsTest, TriggerEnterStayExit) {
    // The zone has no rigid body and spans -2 to 2 on each axis, so x = 10 is outside it and x = 1
    // inside.
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Listener>();
    // The moving side is a kinematic body with the collider on a child, as characters are.
    GameObject* bot = GameObject::Create("bot");
    bot->AddComponent<Rigidbody>()->isKinematic = true;
    bot->AddComponent<Listener>();
    bot->transform()->SetPosition({10, 0, 0});
    GameObject* hitbox = Ball("hitbox", {10, 0, 0});
    hitbox->transform()->SetParent(bot->transform());
    hitbox->AddComponent<Listener>();

    Steps(2);
    EXPECT_TRUE(events.empty());
    // Moving the body carries the child's collider into the zone; the bot itself has no collider.
    bot->GetComponent<Rigidbody>()->MovePosition({1, 0, 0});
    Steps(1);
    EXPECT_EQ(Count("zone:TriggerEnter:hitbox"), 1);
    EXPECT_EQ(Count("hitbox:TriggerEnter:zone"), 1);
    EXPECT_EQ(Count("bot:TriggerEnter:zone"), 1);  // the body's object hears of its child
    events.clear();
    Steps(3);
    // One stay comes for each step after the enter, and none in the step of the enter itself.
    EXPECT_EQ(Count("zone:TriggerStay:hitbox"), 3);
    EXPECT_EQ(Count("bot:TriggerStay:zone"), 3);
    events.clear();
    bot->transform()->SetPosition({10, 0, 0});  // a teleport ends the overlap too
    Steps(1);
    EXPECT_EQ(Count("zone:TriggerExit:hitbox"), 1);
    EXPECT_EQ(Count("hitbox:TriggerExit:zone"), 1);
    events.clear();
    Steps(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(EventsTest, BoxDroppedOnGroundGetsContactEnterStayExit) {
    GameObject* ground = Ground();
    ground->AddComponent<Listener>();
    GameObject* crate = Box("crate", {0, 1.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    auto* listener = crate->AddComponent<Listener>();
    // The crate's underside starts 1 above the ground and lands after about 0.45 s, or 23 steps.
    // The rest of the 60 steps leave room for more than ten stays.
    Steps(60);
    EXPECT_EQ(Count("crate:CollisionEnter:ground"), 1);
    EXPECT_EQ(Count("ground:CollisionEnter:crate"), 1);
    EXPECT_GT(Count("crate:CollisionStay:ground"), 10);
    const Collision& c = listener->last;
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(c.gameObject, ground);
    // The ground has no rigid body, so the body is null and the transform is that of the
    // collider's object.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.transform, ground->transform());
    EXPECT_EQ(listener->enterSelf, crate->GetComponent<BoxCollider>());
    ASSERT_GE(c.contactCount(), 1);
    for (const ContactPoint& k : c.contacts) {
        EXPECT_NEAR(k.point.y, 0.f, 0.05f);
        // The crate reaches 0.5 to each side, so contacts must lie under it, with 0.01 to spare.
        EXPECT_LE(std::fabs(k.point.x), 0.51f);
        EXPECT_NEAR(k.normal.y, 1.f, 1e-3f);  // from the ground toward the crate
    }
    // A fall of 1 gives about 4.4 m/s. The value is the other side's velocity minus the listener's
    // own, taken before the contact stops the crate.
    EXPECT_GT(c.relativeVelocity.y, 1.f);  // the ground rushing up at the falling crate
    // An index past the end gives an empty contact.
    EXPECT_EQ(c.GetContact(99).otherCollider, nullptr);
    // Lifting the crate away ends the contact.
    events.clear();
    // Made kinematic first, so the crate goes where it is told and does not fall back onto the
    // ground.
    rb->isKinematic = true;
    rb->MovePosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(Count("crate:CollisionExit:ground"), 1);
    EXPECT_EQ(Count("ground:CollisionExit:crate"), 1);
    EXPECT_EQ(listener->exitContacts, 0);
}

TEST_F(EventsTest, SleepingPairsStayQuietAndDestroyedCollidersDropTheirEvents) {
    Ground();
    GameObject* crate = Box("crate", {0, 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    crate->AddComponent<Listener>();
    Steps(250);
    ASSERT_TRUE(rb->IsSleeping());
    events.clear();
    Steps(5);
    EXPECT_TRUE(events.empty());  // no stay while both sides rest
    // Destroyed between steps: the exit that would name it is dropped.
    GameObject* zone = Box("zone", {5, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Listener>();
    GameObject* ball = Ball("ball", {5, 0, 0});
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    ball->AddComponent<Listener>();
    Steps(1);
    // Shows that the overlap had begun, without which there would be no exit to drop.
    EXPECT_EQ(Count("zone:TriggerEnter:ball"), 1);
    events.clear();
    Destroy(ball);
    rt.RunFrame();
    Steps(2);
    // The search covers the whole line, so the ball may appear neither as the listener nor as the
    // other side.
    for (auto& e : events) EXPECT_EQ(e.find("ball"), std::string::npos) << e;
}
}  // namespace
