// What the simulated provider puts on screen: the full-screen ad above every other canvas
// with its countdown and close button, and the bottom banner, both kept across scene loads.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Clicks go through the real event system, so the tests show which canvas takes a pointer, not
// just what the provider reports. Both scenes build the same menu with a button over the whole
// screen, and sceneClicks rises only when no overlay was in the way. Overlay objects are looked up
// by path under ads->overlayRoot(), while provider events land in heard once a frame has run. A
// video therefore needs InitAndLoad, then the show, then at least one frame before its parts or
// events are checked.
struct AdOverlaysTest : AdsFixture {
    int sceneClicks = 0;

    AdOverlaysTest() {
        // Two scenes, each with an event system and a full-screen button on a high canvas.
        for (int i = 0; i < 2; ++i)
            rt.RegisterScene(i, {"Scene" + std::to_string(i), [this](Scene&) { BuildScene(); }});
        rt.LoadSceneImmediate(0);
    }
    // Runs again for scene 1, which gets its own event system and button, while sceneClicks lives
    // in the fixture and keeps counting.
    void BuildScene() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Menu");
        // High on purpose: an overlay has to sort above 1000 to win a hit.
        canvas->AddComponent<Canvas>()->sortingOrder = 1000;
        GameObject* b = GameObject::CreateWith<RectTransform>("Everything", canvas->transform());
        auto* r = static_cast<RectTransform*>(b->transform());
        // Anchors on the parent's corners and a zero sizeDelta make the button as large as its
        // canvas.
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++sceneClicks; });
    }
    // Null both before the overlay is built and for an unknown path; the helpers below need a part
    // that exists.
    GameObject* Part(const char* path) {
        Transform* t = ads->overlayRoot() ? ads->overlayRoot()->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    Rect ScreenRectOf(const char* path) {
        return static_cast<RectTransform*>(Part(path)->transform())->screenRect();
    }
    // The frame at the end delivers the provider events that the click caused.
    void Click(Vector2 p) {
        EventSystem* es = EventSystem::current();
        es->PointerDown(0, p);
        es->PointerUp(0, p);
        rt.RunFrame();
    }
    std::string Countdown() { return Part("AdScreen/Countdown")->GetComponent<Text>()->text; }
};
}  // namespace

TEST_F(AdOverlaysTest, AVideoCoversTheScreenCountsDownAndTakesEveryClick) {
    InitAndLoad();
    ads->ShowRewardedVideo("Main_Menu");
    rt.RunFrame();
    ASSERT_NE(Part("AdScreen"), nullptr);
    EXPECT_TRUE(Part("AdScreen")->activeInHierarchy());
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    auto hits = EventSystem::current()->RaycastAll({640, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].canvas->gameObject(), ads->overlayRoot());
    EXPECT_EQ(hits[0].sortingOrder, AdOverlays::kSortingOrder);

    Click({640, 360});  // on the stand-in video
    Click({40, 300});   // on the backdrop
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_EQ(Names().back(), "clicked:Main_Menu");
    // With the frame before and the two click frames, about 2.55 of 5 s have played. The 2.45 s
    // left are shown rounded up, as 3.
    RunFor(2.5);
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::RewardedVideo);
}

TEST_F(AdOverlaysTest, TheCloseButtonEndsTheVideoEarlyWithoutAReward) {
    InitAndLoad();
    ads->ShowRewardedVideo("Main_Menu");
    RunFor(2.0);
    Click(ScreenRectOf("AdScreen/Close").center());
    EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::None);
    // The ad screen is switched off, not destroyed, so it can still be found.
    EXPECT_FALSE(Part("AdScreen")->activeInHierarchy());
    EXPECT_EQ(Names(), (std::vector<std::string>{"unavailable", "opened", "closed"}));
    Click({640, 360});  // the screen below takes clicks again
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(AdOverlaysTest, AVideoPlaysOnAcrossASceneLoad) {
    InitAndLoad();
    ads->ShowRewardedVideo("Main_Menu");
    RunFor(1.0);
    rt.LoadScene(1);
    // 1 s before the load and 4 s after it make the full 5 s; a timer restarted by the scene
    // change would not have rewarded yet.
    RunFor(4.0);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"unavailable", "opened", "rewarded:Main_Menu", "closed"}));
}

TEST_F(AdOverlaysTest, TheBannerSitsCentredAtTheBottomAcrossScenesUntilDestroyed) {
    ads->Init(kKey);
    ads->LoadBanner(AdSize::Banner(), AdPosition::Bottom);
    // At 1/60 s a frame this runs 59 frames, one short of the 1 s load; the next call runs two
    // more.
    RunFor(0.98);
    EXPECT_FALSE(ads->bannerShown());
    RunFor(0.02);
    ASSERT_TRUE(ads->bannerShown());
    const Rect r = ScreenRectOf("Banner");
    EXPECT_FLOAT_EQ(r.x, (1280 - 320) / 2.f);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 320);
    EXPECT_FLOAT_EQ(r.height, 50);
    // Living in the persistent scene is what lets the banner outlast LoadScene.
    EXPECT_EQ(ads->overlayRoot()->scene(), &rt.persistentScene());

    rt.LoadScene(1);
    rt.RunFrames(2);
    EXPECT_TRUE(Part("Banner")->activeInHierarchy());
    // The middle of the banner, which spans x 480 to 800 and y 0 to 50.
    Click({640, 25});
    EXPECT_EQ(Names().back(), "bannerClicked");
    EXPECT_EQ(sceneClicks, 0);

    ads->DestroyBanner();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_FALSE(Part("Banner")->activeInHierarchy());
    Click({640, 25});
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(AdOverlaysTest, AnAdWhoseOverlayWasDestroyedEndsAsClosed) {
    InitAndLoad();
    ads->ShowRewardedVideo("Main_Menu");
    rt.RunFrame();
    Destroy(ads->overlayRoot());
    rt.RunFrames(2);
    EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::None);
    EXPECT_EQ(Names().back(), "closed");
    // Time for the next video to load, without which the second show would fail.
    RunFor(1.0);
    ads->ShowRewardedVideo("Main_Menu");  // the overlay is built again
    rt.RunFrame();
    ASSERT_NE(Part("AdScreen"), nullptr);
    EXPECT_TRUE(Part("AdScreen")->activeInHierarchy());
}
