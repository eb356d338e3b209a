// The minimap follows the player, turns with the camera and zooms within its bounds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MapController.h"

namespace {
// Builds a map controller by hand, with group, centre, map and dot template nested in one another,
// and calls its methods directly without running a frame. A fresh Minimap for each case or test
// holds the runtime, the controller and two plain transforms that act as player and camera. The
// tests move those transforms or pass a zoom step, then read the result back from the map's own
// transforms.
RectTransform* Rt(const char* name, Transform* parent = nullptr) {
    return static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

struct Minimap {
    Runtime rt;
    MapController* mc;
    Transform* player;
    Transform* cam;
    Minimap() {
        mc = GameObject::Create("MiniMap")->AddComponent<MapController>();
        mc->MainGroup = Rt("MainGroup");
        mc->center = Rt("center", mc->MainGroup.get());
        mc->Map = Rt("Map", mc->center.get());
        mc->EnemyDot = Rt("EnemyDot", mc->Map.get());
        // The template starts inactive, so a dot that comes back active must have been switched on
        // by getNewDot.
        mc->EnemyDot->gameObject()->SetActive(false);
        player = GameObject::Create("Player")->transform();
        cam = GameObject::Create("Camera")->transform();
        mc->player = player;
        mc->Cam = cam;
    }
};
}  // namespace

TEST(MinimapTest, FollowsThePlayerAndTurnsWithTheCamera) {
    Minimap m;
    m.player->SetPosition({120, 5, -40});
    m.cam->SetEulerAngles({0, 90, 0});
    m.mc->FixedUpdate();
    // The map slides opposite to the player: world x 120 becomes -120, world z -40 becomes map y
    // 40, and the height 5 is dropped.
    EXPECT_EQ(m.mc->Map->localPosition(), Vector3(-120, 40, 0));
    // A camera yaw of 90 turns the centre by -90, which reads back as 270.
    EXPECT_NEAR(m.mc->center->localEulerAngles().z, 270.f, 1e-3f);
}

TEST(MinimapTest, ZoomStepsAreTestedBeforeTheyApply) {
    // The limit is checked on the scale before the step. 1.25 may still grow to 1.35, past which a
    // second step is refused; 0.55 likewise stops at 0.45.
    struct Case {
        float start, step, after, afterSecond;
    } cases[] = {
        {1.25f, 0.1f, 1.35f, 1.35f},
        {0.55f, -0.1f, 0.45f, 0.45f},
        {1.0f, 0.1f, 1.1f, 1.2f},
    };
    for (const Case& c : cases) {
        Minimap m;
        m.mc->MainGroup->SetLocalScale({c.start, c.start, 1});
        m.mc->SetSize(c.step);
        EXPECT_NEAR(m.mc->MainGroup->localScale().x, c.after, 1e-5f);
        EXPECT_NEAR(m.mc->MainGroup->localScale().y, c.after, 1e-5f);
        m.mc->SetSize(c.step);
        EXPECT_NEAR(m.mc->MainGroup->localScale().x, c.afterSecond, 1e-5f);
        EXPECT_EQ(m.mc->MainGroup->localScale().z, 1.f);
    }
}

TEST(MinimapTest, NewDotsAreActiveCopiesBesideTheTemplate) {
    Minimap m;
    RectTransform* a = m.mc->getNewDot();
    RectTransform* b = m.mc->getNewDot();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), m.mc->Map.get());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(m.mc->EnemyDot->gameObject()->activeSelf());
}
