// The follow camera: each physics step it looks at its target and eases a tenth of the way
// to a point above and behind it, so it trails a moving target without passing it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/dkCameraController.h"

namespace {
struct FollowScene {
    Runtime rt;
    Transform* target = nullptr;
    Transform* cam = nullptr;
    dkCameraController* follow = nullptr;

    FollowScene() {
        target = GameObject::Create("Target")->transform();
        GameObject* g = GameObject::Create("Follow Camera");
        g->transform()->SetPosition({0, 4, -8});
        follow = g->AddComponent<dkCameraController>();
        follow->target = target;
        cam = g->transform();
    }
    float AngleToTarget() const {
        const Vector3 to = Vec3::Normalized(target->position() - cam->position());
        return Mathf::Rad2Deg * std::acos(Mathf::Clamp(Vec3::Dot(cam->forward(), to), -1.f, 1.f));
    }
};
}  // namespace

TEST(FollowCamera, OneStepLooksAtTheTargetAndEasesATenthOfTheWay) {
    FollowScene scene;
    const Vector3 start = scene.cam->position();
    scene.follow->FixedUpdate();
    // It turned toward the target from where it stood, then moved.
    const Vector3 seen = Vec3::Normalized(scene.target->position() - start);
    EXPECT_GT(Vec3::Dot(scene.cam->forward(), seen), 0.99999f);
    // The ease uses the axes of the camera once it faces the target.
    const Vector3 goal =
        scene.target->position() +
        scene.cam->TransformDirection({0, scene.follow->Height, -scene.follow->Distance});
    const Vector3 expected = start + (goal - start) * dkCameraController::kEase;
    EXPECT_LT(Vec3::Distance(scene.cam->position(), expected), 1e-4f);
}

TEST(FollowCamera, TrailsAMovingTargetFromBehindAndAbove) {
    FollowScene scene;
    for (int step = 0; step < 500; ++step) {  // 10 s of physics steps at 5 m/s
        scene.target->SetPosition({0, 0, 0.1f * float(step)});
        scene.follow->FixedUpdate();
    }
    const Vector3 offset = scene.cam->position() - scene.target->position();
    EXPECT_LT(offset.z, 0.f) << "behind the target";
    EXPECT_GT(offset.y, 0.f) << "above it";
    EXPECT_LT(Vec3::Magnitude(offset), 15.f);
    EXPECT_LT(scene.AngleToTarget(), 10.f);
}

TEST(FollowCamera, WithoutATargetItStaysPut) {
    FollowScene scene;
    scene.follow->target = nullptr;
    const Vector3 start = scene.cam->position();
    scene.follow->FixedUpdate();
    EXPECT_EQ(scene.cam->position(), start);
}
