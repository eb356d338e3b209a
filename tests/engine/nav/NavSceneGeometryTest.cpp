// The scene's static colliders and links become the mesh; triggers, moving bodies,
// disabled colliders and inactive objects do not.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/nav/NavTestWorld.h"

using namespace navtest;

namespace {
struct NavSceneTest : NavWorld {
    // The position is the middle of the box: a 2 m box at y 1 stands on a floor whose top is at y
    // 0. The object is returned so that a test can change the collider or add a body in the same
    // statement.
    GameObject* Box(const char* name, Vector3 at, Vector3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    bool Walkable(Vector3 p) {
        NavMeshHit hit;
        // The reach of 0.3 is kept short. From the middle of a solid 2 m box, neither the floor
        // around it nor its top 2 m up is close enough to be found.
        return NavMesh::SamplePosition(p, hit, 0.3f, NavMesh::AllAreas);
    }
};
}  // namespace

TEST_F(NavSceneTest, StaticCollidersAreGatheredAndOthersLeftOut) {
    Box("Floor", {15, -0.5f, 5}, {30, 1, 10});
    Box("Wall", {5, 1, 5}, {2, 2, 2});
    Box("Trigger", {10, 1, 5}, {2, 2, 2})->GetComponent<BoxCollider>()->isTrigger = true;
    Box("Crate", {15, 1, 5}, {2, 2, 2})->AddComponent<Rigidbody>();
    // Kinematic bodies are treated like static ones: this box must leave a hole in the mesh, while
    // the crate with an ordinary body must not.
    Box("Lift", {20, 1, 5}, {2, 2, 2})->AddComponent<Rigidbody>()->isKinematic = true;
    Box("Off", {25, 1, 5}, {2, 2, 2})->GetComponent<BoxCollider>()->SetEnabled(false);
    Box("Hidden", {28, 1, 8}, {2, 2, 2})->SetActive(false);
    // Terrain: a 20 m field at x 40..60 rising to the east, a ball and a pillar on it.
    GameObject* ground = GameObject::Create("Terrain");
    auto field = std::make_shared<HeightfieldData>();
    // Twenty-one samples over 20 m put them 1 m apart. The heights are written row by row along x
    // and depend on x alone, so the slope is the same for every z.
    field->resolution = 21;
    field->size = {20, 5, 20};
    field->origin = {40, 0, 0};
    for (int z = 0; z < 21; ++z)
        for (int x = 0; x < 21; ++x) field->heights.push_back(x * 0.1f);
    ground->AddComponent<TerrainCollider>()->terrainData = field;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({45, 0.5f, 10});
    ball->AddComponent<SphereCollider>()->radius = 1.f;
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform()->SetPosition({55, 1.5f, 10});
    pillar->AddComponent<CapsuleCollider>()->radius = 0.8f;
    // A mesh floor, scaled up from the unit plane.
    GameObject* deck = GameObject::Create("Deck");
    deck->transform()->SetPosition({15, 0, 30});
    deck->transform()->SetLocalScale({10, 1, 10});
    // Scaled by 10 around (15, 30), the deck covers z 25 to 35. Its middle is walkable and z 36 is
    // past its edge, which shows that the collider's scale is applied.
    deck->AddComponent<MeshCollider>()->sharedMesh = MeshShapes::Plane();

    ASSERT_TRUE(nav->BuildFromScene(rt.activeScene(), FineSettings()));
    EXPECT_TRUE(Walkable({2, 0, 5}));
    EXPECT_FALSE(Walkable({5, 0, 5}));   // static wall
    EXPECT_TRUE(Walkable({10, 0, 5}));   // trigger
    EXPECT_TRUE(Walkable({15, 0, 5}));   // moving body
    EXPECT_FALSE(Walkable({20, 0, 5}));  // kinematic body
    EXPECT_TRUE(Walkable({25, 0, 5}));   // disabled collider
    EXPECT_TRUE(Walkable({28, 0, 8}));   // inactive object
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({50, 1, 3}, hit, 1.f, NavMesh::AllAreas));
    // The expected height is asked of the field itself, so the test doesn't depend on how the
    // stored samples are scaled.
    EXPECT_NEAR(hit.position.y, field->SampleHeight(50, 3), 0.15f);
    EXPECT_FALSE(Walkable({45, field->SampleHeight(45, 10), 10}));
    EXPECT_FALSE(Walkable({55, field->SampleHeight(55, 10), 10}));
    EXPECT_TRUE(Walkable({15, 0, 30}));
    EXPECT_FALSE(Walkable({15, 0, 36}));
}

TEST_F(NavSceneTest, EnabledLinksAreGatheredInWorldSpace) {
    GameObject* g = GameObject::Create("Jumps");
    g->transform()->SetPosition({10, 2, 0});
    g->transform()->SetRotation(Quat::Euler(0, 90, 0));
    auto* on = g->AddComponent<NavLink>();
    // Turned by 90 degrees, the offset (0, -2, 4) becomes (4, -2, 0); added to the object's
    // position (10, 2, 0) it gives the end (14, 0, 0) checked below.
    on->endPoint = {0, -2, 4};
    on->bidirectional = false;
    on->width = 2;
    // A disabled link on the same active object, so the component's own state has to be looked at.
    // The next object is the reverse: an enabled link on an inactive object.
    g->AddComponent<NavLink>()->SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<NavLink>();
    hidden->SetActive(false);

    NavMeshBuildInput in;
    // Gathers without building, so the input can be checked before any mesh is made from it.
    NavMeshSceneGeometry::Gather(rt.activeScene(), in);
    ASSERT_EQ(in.links.size(), 1u);
    const NavMeshLinkInput& l = in.links[0];
    // The owner is the id of the link component, not that of its object, which carries two links
    // here.
    EXPECT_EQ(l.owner, on->id());
    EXPECT_NEAR(Vec3::Distance(l.start, {10, 2, 0}), 0.f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(l.end, {14, 0, 0}), 0.f, 1e-4f);  // local +Z turned to +X
    EXPECT_FALSE(l.bidirectional);
    EXPECT_EQ(l.width, 2.f);
}
