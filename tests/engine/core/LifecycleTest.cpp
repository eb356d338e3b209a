// Frame order, activation, disabling and deferred destruction of components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace {
// Records lifecycle callbacks as "id.Callback" strings and compares their order with what each
// step of the test should cause. Recorder writes through this global pointer into the fixture's
// log, and Take hands over the entries and empties the log, so an expectation sees only what
// happened since the previous Take. The pointer is valid only between SetUp and TearDown.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
    ZF_COMPONENT(Recorder)
  public:
    std::string id;
    // The id comes through the constructor because Awake is logged inside AddComponent, before the
    // caller could set a field.
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Note(const char* what) {
        // Callbacks that arrive while no log is attached are dropped.
        if (gLog) gLog->push_back(id + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Adds another Recorder object during its first Update.
class Spawner : public Behaviour {
    ZF_COMPONENT(Spawner)
  public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject::Create("late")->AddComponent<Recorder>("late");
    }
};

struct LifecycleTest : ::testing::Test {
    Runtime rt;
    std::vector<std::string> log;
    void SetUp() override { gLog = &log; }
    // Members are destroyed in reverse order, so log goes before rt. Clearing the pointer first
    // keeps callbacks raised while rt shuts down from writing to a dead vector.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
}  // namespace

TEST_F(LifecycleTest, FirstFrameRunsInTheDocumentedOrder) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent; no frame is needed for them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    rt.RunFrame();  // 1/60 s < 0.02 s: no fixed step yet
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    rt.RunFrame();  // 2/60 s crosses 0.02: one fixed step before Update
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    rt.RunFrame();
    // The object was made in the middle of Update, so this frame gives it neither Start nor
    // Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    rt.RunFrame();
    auto next = Take();
    ASSERT_GE(next.size(), 2u);
    EXPECT_NE(std::find(next.begin(), next.end(), "late.Start"), next.end());
    EXPECT_NE(std::find(next.begin(), next.end(), "late.Update"), next.end());
    // No fixed update before Start.
    auto start = std::find(next.begin(), next.end(), "late.Start");
    // The search covers only the entries before Start; getting the end of that range back means no
    // FixedUpdate was found there.
    EXPECT_EQ(std::find(next.begin(), start, "late.FixedUpdate"), start);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
    GameObject* g = GameObject::Create("d");
    auto* r = g->AddComponent<Recorder>("d");
    r->SetEnabled(false);
    // The component is enabled when added, so it gets OnEnable first, and SetEnabled(false) then
    // calls OnDisable at once.
    EXPECT_EQ(Take(), (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.OnDisable"}));
    rt.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    rt.RunFrame();
    auto v = Take();
    // OnEnable comes first, with no second Awake ahead of it; the Start that was held back follows
    // in the frame.
    EXPECT_EQ(v.front(), "d.OnEnable");
    EXPECT_NE(std::find(v.begin(), v.end(), "d.Start"), v.end());
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildrenUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    // The child's component is added before the parent's, so the order checked below comes from
    // the hierarchy and not from the order of adding.
    child->AddComponent<Recorder>("c");
    parent->AddComponent<Recorder>("p");
    EXPECT_FALSE(child->activeInHierarchy());
    rt.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Parent before children.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    auto off = Take();
    EXPECT_NE(std::find(off.begin(), off.end(), "c.OnDisable"), off.end());
    rt.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsReadNull) {
    GameObject* g = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", g->transform());
    auto* r = child->AddComponent<Recorder>("v");
    Ref<GameObject> ref = g;
    Ref<Recorder> rref = r;
    rt.RunFrame();
    // Throws away the start-up entries, so that v below holds only what the destruction causes.
    Take();
    Destroy(g);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    rt.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(rref.get(), nullptr);
    auto v = Take();
    auto destroyAt = std::find(v.begin(), v.end(), "v.OnDestroy");
    ASSERT_NE(destroyAt, v.end());
    // Searches only the entries before OnDestroy, so finding OnDisable there also proves their
    // order.
    EXPECT_NE(std::find(v.begin(), destroyAt, "v.OnDisable"), destroyAt);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyWaitsGameTime) {
    GameObject* g = GameObject::Create("t");
    Ref<GameObject> ref = g;
    Destroy(g, 0.5f);
    rt.RunSeconds(0.45);
    EXPECT_TRUE(ref);
    // 0.45 + 0.1 = 0.55 s is past the 0.5 s delay.
    rt.RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* g = GameObject::Create("host");
    auto* r = g->AddComponent<Recorder>("r");
    rt.RunFrame();
    Take();
    // Only the component is destroyed; g stays valid and is queried below, while r must not be
    // used after the frame.
    Destroy(r);
    rt.RunFrame();
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    auto v = Take();
    EXPECT_NE(std::find(v.begin(), v.end(), "r.OnDestroy"), v.end());
}
