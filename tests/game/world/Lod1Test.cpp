// A LOD1 swaps its renderer and its proxy when the camera crosses its distance, and only then.
#include <gtest/gtest.h>

#include "LodTestScene.h"
#include "game/world/LOD1.h"

namespace {
// The pointers own nothing, and proxy is null when the detail was built without one.
struct Detail {
    GameObject* object;
    GameObject* proxy;
    LOD1* lod;
};

Detail Build(LodTestScene& s, bool withProxy = true) {
    Detail d{LodTestScene::Drawn("Shelf"), nullptr, nullptr};
    d.lod = d.object->AddComponent<LOD1>();
    if (withProxy) {
        d.proxy = LodTestScene::Drawn("Shelf proxy");
        // Matches the near state a LOD1 starts in. A distance test that finds no change touches
        // nothing, so a proxy left active here would stay on beside the detail.
        d.proxy->SetActive(false);
        d.lod->LODObject = d.proxy;
    }
    // Needed before disappearChecker is called directly. The camera is still at the origin with
    // the shelf, so this frame leaves the state near.
    s.rt.RunFrame();  // starts: camera and renderer taken
    return d;
}
}  // namespace

TEST(Lod1Test, NearMeansStrictlyCloserThanTheDistance) {
    struct Case {
        // The shelf is at x = 0 and the default distance is 8, so 7.99 is near and exactly 8 is
        // far. The value -8 shows that distance counts, not the sign of x.
        float cameraX;
        bool near;
    } cases[] = {{0.f, true}, {7.99f, true}, {8.f, false}, {-8.f, false}, {50.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraX);
        // A new scene for each case, so every check starts from the near state.
        LodTestScene s;
        Detail d = Build(s);
        s.CameraAt(c.cameraX);
        d.lod->disappearChecker();
        EXPECT_EQ(d.lod->visible, c.near);
        EXPECT_EQ(LodTestScene::RendererOn(d.object), c.near);
        EXPECT_EQ(d.proxy->activeSelf(), !c.near);
    }
}

TEST(Lod1Test, SwapsBothWaysAndLeavesBothAloneWhenNothingChanged) {
    LodTestScene s;
    Detail d = Build(s);
    EXPECT_EQ(d.lod->mainCamTransform.get(), s.camera->transform());
    EXPECT_EQ(d.lod->objRenderer.get(), d.object->GetComponent<MeshRenderer>());

    s.CameraAt(20);
    d.lod->Update1();
    EXPECT_FALSE(LodTestScene::RendererOn(d.object));
    EXPECT_TRUE(d.proxy->activeSelf());

    // Still far: a test that finds the state unchanged touches neither.
    d.object->GetComponent<MeshRenderer>()->SetEnabled(true);
    d.proxy->SetActive(false);
    // Both were just set by hand to the opposite of the far state. An update that rewrote the
    // state on each call would turn the renderer off and the proxy on again.
    d.lod->Update1();
    EXPECT_TRUE(LodTestScene::RendererOn(d.object));
    EXPECT_FALSE(d.proxy->activeSelf());

    // Puts the far state back by hand, so that the return to near has both a renderer and a proxy
    // to switch.
    d.proxy->SetActive(true);
    d.object->GetComponent<MeshRenderer>()->SetEnabled(false);
    s.CameraAt(1);
    d.lod->Update1();
    EXPECT_TRUE(d.lod->visible);
    EXPECT_TRUE(LodTestScene::RendererOn(d.object));
    EXPECT_FALSE(d.proxy->activeSelf());

    // Still near: untouched again.
    d.object->GetComponent<MeshRenderer>()->SetEnabled(false);
    d.lod->Update1();
    EXPECT_FALSE(LodTestScene::RendererOn(d.object));
}

TEST(Lod1Test, WithoutAProxyOnlyTheRendererSwitches) {
    LodTestScene s;
    Detail d = Build(s, false);
    // LODObject was never set, so both directions have to work with a null proxy.
    s.CameraAt(30);
    d.lod->disappearChecker();
    EXPECT_FALSE(d.lod->visible);
    EXPECT_FALSE(LodTestScene::RendererOn(d.object));
    s.CameraAt(0);
    d.lod->disappearChecker();
    EXPECT_TRUE(LodTestScene::RendererOn(d.object));
}

TEST(Lod1Test, TheRendererMayBeOnAChild) {
    LodTestScene s;
    GameObject* frame = GameObject::Create("Frame");
    // The frame object has no renderer of its own; the only one to be found is on this child, in
    // place before the LOD1 starts.
    GameObject* looks = LodTestScene::Drawn("Looks", Vec3::zero, frame->transform());
    LOD1* lod = frame->AddComponent<LOD1>();
    s.rt.RunFrame();
    s.CameraAt(30);
    lod->disappearChecker();
    EXPECT_FALSE(LodTestScene::RendererOn(looks));
}
