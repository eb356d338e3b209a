// The match scene's switched detail: the runner on "GameController", a LOD1 with its proxy on
// each building's interior, frames and roof clutter, LOD2 proxies that found their
// "Outside_Container" objects by contact and let go of their bodies, street lamp groups over
// their own children, small props at 40 m, and no collider lost when all of it is far.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/map/MapData.h"
#include "engine/core/Find.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/world/LOD1.h"
#include "game/world/LOD2.h"
#include "game/world/LODRunner.h"
#include "game/world/TriggetItem.h"
#include "match/scene/MatchRun.h"

namespace {
struct Scene2 : ::testing::Test {
    static inline MatchRun* run = nullptr;
    static void SetUpTestSuite() {
        run = new MatchRun(3);
        run->RunUntil(0.5f);  // the first physics steps and the proxies' 0.1 s have passed
    }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
    }
    static int Buildings() { return (int)MatchMapData().buildings.size(); }
};

bool Contains(const Bounds& outer, const Bounds& inner) {
    const Vector3 a = inner.min(), b = inner.max(), lo = outer.min() - Vector3(1e-3f),
                  hi = outer.max() + Vector3(1e-3f);
    return a.x >= lo.x && a.y >= lo.y && a.z >= lo.z && b.x <= hi.x && b.y <= hi.y && b.z <= hi.z;
}

std::set<Collider*> CollidersInTheWorld() {
    std::set<Collider*> out;
    for (Collider* c : FindObjectsOfType<Collider>()) out.insert(c);
    return out;
}

// Every LOD1, LOD2 and TriggetItem tested with the camera at `at`.
void TestAllFrom(const Vector3& at) {
    Camera::main()->transform()->SetPosition(at);
    for (LOD1* l : FindObjectsOfType<LOD1>(true)) l->disappearChecker();
    for (LOD2* l : FindObjectsOfType<LOD2>(true)) l->disappearChecker();
    for (TriggetItem* t : FindObjectsOfType<TriggetItem>(true)) t->disappearChecker();
}
}  // namespace

TEST_F(Scene2, TheRunnerOnGameControllerHoldsEveryBuildingsLod1AndTheProps) {
    ASSERT_GT(Buildings(), 0);
    LODRunner* runner = GameObject::Find("GameController")->GetComponent<LODRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ((int)runner->lods.size(), 3 * Buildings());
    std::set<std::string> kinds;
    for (const Ref<LOD1>& l : runner->lods) {
        ASSERT_TRUE(l);
        kinds.insert(l->gameObject()->name);
        EXPECT_TRUE(l->LODObject) << l->gameObject()->name;
        EXPECT_TRUE(l->objRenderer);
        EXPECT_EQ(l->mainCamTransform.get(), Camera::main()->transform());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Interior", "Frames", "Roof clutter"}));

    EXPECT_EQ((int)runner->trig.size(), 2 * Buildings());
    for (const Ref<TriggetItem>& t : runner->trig) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->distanceToAppear, 40.f);
        EXPECT_TRUE(t->GM);
    }
}

TEST_F(Scene2, OutsideProxiesCollectedTheirContainersByContactAndDroppedTheirBodies) {
    const MapData& map = MatchMapData();
    int discovering = 0, withChildren = 0;
    for (LOD2* l : FindObjectsOfType<LOD2>(true)) {
        if (l->UseChilds) {
            ++withChildren;
            ASSERT_EQ((int)l->LODObject.size(), l->transform()->childCount());
            for (int k = 0; k < l->transform()->childCount(); ++k)
                EXPECT_EQ(l->LODObject[(size_t)k].get(), l->transform()->GetChild(k)->gameObject());
            continue;
        }
        ++discovering;
        SCOPED_TRACE(l->transform()->parent()->gameObject()->name);
        EXPECT_EQ(l->GetComponent<Rigidbody>(), nullptr);
        ASSERT_TRUE(l->cc);
        EXPECT_FALSE(l->cc->enabled());
        EXPECT_TRUE(l->objRenderer);
        // Exactly the building's own containers, each at least once.
        std::set<GameObject*> found, expected;
        for (const Ref<GameObject>& g : l->LODObject) found.insert(g.get());
        Transform* building = l->transform()->parent();
        for (int k = 0; k < building->childCount(); ++k) {
            GameObject* g = building->GetChild(k)->gameObject();
            if (g->name.find("Outside_Container") != std::string::npos) expected.insert(g);
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(found, expected);
    }
    EXPECT_EQ(discovering, (int)map.buildings.size());
    EXPECT_EQ(withChildren, (int)map.towns.size());
}

// Every building's detail near, one building after the other (the camera ends at the last).
void AllNear() {
    for (const MapBuilding& b : MatchMapData().buildings) TestAllFrom(b.origin + Vector3(0, 2, 0));
}

TEST_F(Scene2, SwitchingAllDetailFarAndBackLosesNoColliderAnybodyMeets) {
    AllNear();
    const std::set<Collider*> before = CollidersInTheWorld();
    std::vector<Bounds> walls;
    for (Collider* c : before)
        if (c->gameObject()->name.rfind("Wall", 0) == 0) walls.push_back(c->bounds());

    TestAllFrom({0, 5000, 0});
    for (LOD1* l : FindObjectsOfType<LOD1>()) EXPECT_FALSE(l->visible);
    const std::set<Collider*> far = CollidersInTheWorld();
    int gone = 0;
    for (Collider* c : before) {
        if (far.count(c)) continue;
        ++gone;
        // Only the containers' small markers, on the layer queries leave out and inside a wall
        // that stays, so nothing can walk, see or shoot where one was.
        SCOPED_TRACE(c->gameObject()->name);
        EXPECT_NE(c->gameObject()->name.find("Outside_Container"), std::string::npos);
        EXPECT_EQ(c->gameObject()->layer, LayerMask::IgnoreRaycastLayer);
        EXPECT_FALSE(c->isTrigger);
        const Bounds b = c->bounds();
        EXPECT_TRUE(std::any_of(walls.begin(), walls.end(),
                                [&](const Bounds& w) { return Contains(w, b); }));
    }
    EXPECT_GT(gone, 0);
    for (Collider* c : far) EXPECT_TRUE(before.count(c)) << c->gameObject()->name;

    // Near everything again: every collider is back.
    AllNear();
    EXPECT_EQ(CollidersInTheWorld(), before);
}
