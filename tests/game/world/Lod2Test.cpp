// A LOD2 proxy finds its detail by contact (or takes its children), swaps proxy and detail by
// the camera's distance, and tests itself every 4 to 9 frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "LodTestScene.h"
#include "engine/core/Time.h"
#include "game/world/LOD2.h"

namespace {
std::set<GameObject*> Unique(const LOD2& lod) {
    std::set<GameObject*> out;
    for (const Ref<GameObject>& g : lod.LODObject) out.insert(g.get());
    return out;
}

// A proxy over a wall with two marked detail objects on it and one unmarked.
struct Group {
    GameObject* proxy;
    LOD2* lod;
    GameObject* pipe;
    GameObject* unit;
    GameObject* wall;
};

Group Build() {
    Group g{};
    g.wall = LodTestScene::StaticBox("Wall (1)", {0, 1.5f, 0}, {6, 3, 0.3f});
    g.pipe =
        LodTestScene::StaticBox("Pipe Outside_Container (1)", {-2, 1.5f, 0.2f}, {0.2f, 3, 0.2f});
    g.unit = LodTestScene::StaticBox("Outside_Container unit", {2, 2, 0.3f}, {0.8f, 0.6f, 0.5f});
    g.proxy = LodTestScene::ContactProxy("Proxy", {0, 1.5f, 0.3f}, {6.5f, 3.5f, 1});
    g.lod = g.proxy->AddComponent<LOD2>();
    return g;
}

// Frames until the proxy's collider is switched off by its first contact.
void RunUntilDiscovered(LodTestScene& s, LOD2* lod) {
    for (int k = 0; k < 10 && (!lod->cc || lod->cc->enabled()); ++k) s.rt.RunFrame();
}
}  // namespace

TEST(Lod2Test, TouchingTwoMarkedObjectsCollectsBothAndDropsTheBodyLater) {
    LodTestScene s;
    Group g = Build();
    RunUntilDiscovered(s, g.lod);
    ASSERT_TRUE(g.lod->cc);
    EXPECT_FALSE(g.lod->cc->enabled());
    EXPECT_EQ(Unique(*g.lod), (std::set<GameObject*>{g.pipe, g.unit}));
    EXPECT_FALSE(LodTestScene::RendererOn(g.proxy));  // off at the set-up: the group is near
    EXPECT_NE(g.proxy->GetComponent<Rigidbody>(), nullptr);

    const float found = Time::time();
    while (Time::time() < found + 0.08f) s.rt.RunFrame();
    EXPECT_NE(g.proxy->GetComponent<Rigidbody>(), nullptr);
    while (Time::time() < found + 0.14f) s.rt.RunFrame();
    EXPECT_EQ(g.proxy->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(g.proxy->transform()->position(), Vector3(0, 1.5f, 0.3f));  // never moved

    g.lod->Over();  // a second end finds no body
    s.rt.RunFrame();
    EXPECT_EQ(Unique(*g.lod).size(), 2u);
}

TEST(Lod2Test, SwapsProxyAndDetailBothWaysAndOnlyOnAChange) {
    LodTestScene s;
    Group g = Build();
    RunUntilDiscovered(s, g.lod);
    s.CameraAt(30);
    g.lod->disappearChecker();
    EXPECT_FALSE(g.lod->visible);
    EXPECT_TRUE(LodTestScene::RendererOn(g.proxy));
    EXPECT_FALSE(g.pipe->activeSelf());
    EXPECT_FALSE(g.unit->activeSelf());
    EXPECT_TRUE(g.wall->activeSelf());

    g.pipe->SetActive(true);  // still far: untouched
    g.lod->disappearChecker();
    EXPECT_TRUE(g.pipe->activeSelf());

    s.CameraAt(7.f);  // the proxy is at (0, 1.5, 0.3): about 7.2 m away, nearer than 8
    g.lod->disappearChecker();
    EXPECT_TRUE(g.lod->visible);
    EXPECT_FALSE(LodTestScene::RendererOn(g.proxy));
    EXPECT_TRUE(g.unit->activeSelf());
}

TEST(Lod2Test, UseChildsTakesTheChildrenInOrderAndKeepsTheBody) {
    LodTestScene s;
    GameObject* proxy = LodTestScene::ContactProxy("Roof clutter", {0, 0, 0}, {4, 1, 4});
    std::vector<GameObject*> children;
    for (const char* name : {"Vent", "Antenna", "Tank"})
        children.push_back(LodTestScene::Drawn(name, Vec3::zero, proxy->transform()));
    LodTestScene::StaticBox("Outside_Container", {0, 0, 0}, {1, 1, 1});
    LOD2* lod = proxy->AddComponent<LOD2>();
    lod->UseChilds = true;
    s.rt.RunSeconds(0.3);
    ASSERT_EQ(lod->LODObject.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(lod->LODObject[k].get(), children[k]);
    EXPECT_FALSE(lod->cc);
    EXPECT_FALSE(lod->objRenderer);
    EXPECT_TRUE(LodTestScene::RendererOn(proxy));  // its own renderer is not switched
    EXPECT_NE(proxy->GetComponent<Rigidbody>(), nullptr);

    s.CameraAt(50);
    lod->disappearChecker();
    for (GameObject* c : children) EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(LodTestScene::RendererOn(proxy));
    s.CameraAt(1);
    lod->disappearChecker();
    for (GameObject* c : children) EXPECT_TRUE(c->activeSelf());
}

TEST(Lod2Test, EveryIntervalBetweenTestsLiesInFourToNineAndEachOccurs) {
    LodTestScene s;
    GameObject* proxy = LodTestScene::Drawn("Proxy");
    LOD2* lod = proxy->AddComponent<LOD2>();
    lod->UseChilds = true;
    std::vector<int> seen(10, 0);
    int last = -1;
    for (int frame = 0; frame < 10000; ++frame) {
        const int before = lod->L;
        s.rt.RunFrame();
        if (before >= 1 && lod->L == 1) {  // a test ran this frame
            if (last >= 0) {
                const int interval = frame - last;
                ASSERT_GE(interval, 4);
                ASSERT_LE(interval, 9);
                seen[(size_t)interval]++;
            }
            last = frame;
        }
    }
    for (int v = 4; v <= 9; ++v) EXPECT_GT(seen[(size_t)v], 0) << v;
}
