// The texture and rotation animators: flip-book frames per physics step, the water's two
// layers, and the turning props.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/world/SpinWeapon.h"
#include "game/world/TileAnimPlayer.h"
#include "game/world/WaterMove.h"
#include "game/world/rotate.h"
#include "support/LogCapture.h"

namespace {
// A flip-book on its own object; the default clock runs 60 frames and 50 physics steps a
// second.
struct Sheet {
    Runtime rt;
    TileAnimPlayer* player = nullptr;
    MaterialPtr material = std::make_shared<Material>();

    Sheet(int columns, int rows, int speed, bool withMaterial = true) {
        player = GameObject::Create("Flag")->AddComponent<TileAnimPlayer>();
        player->TileX = columns;
        player->TileY = rows;
        player->speed = speed;
        if (withMaterial) player->material = material;
        rt.RunFrame();  // starts, then counts from the next step
    }
    // The offsets shown after each of `steps` physics steps.
    std::vector<Vector2> Offsets(int steps) {
        std::vector<Vector2> out;
        const float start = rt.time().fixedTime;
        for (int s = 1; s <= steps; ++s) {
            while (rt.time().fixedTime < start + 0.02f * (float)s - 1e-4f) rt.RunFrame();
            out.push_back(material->mainTextureOffset);
        }
        return out;
    }
};
}  // namespace

TEST(AnimatorsTest, AFourByTwoSheetAtSpeedThreeShowsEachFrameForThreeSteps) {
    Sheet s(4, 2, 3);
    EXPECT_EQ(s.material->mainTextureScale, Vector2(0.25f, 0.5f));
    const std::vector<Vector2> frames = {{0.25f, 0},     {0.5f, 0},      {0.75f, 0},
                                         {0, -0.5f},     {0.25f, -0.5f}, {0.5f, -0.5f},
                                         {0.75f, -0.5f}, {0, 0},         {0.25f, 0}};
    const std::vector<Vector2> shown = s.Offsets(3 * (int)frames.size());
    for (size_t k = 0; k < frames.size(); ++k) {
        for (int step = 0; step < 3; ++step) {
            // Frame k appears at the third step after frame k-1 and holds for three steps.
            const size_t at = 3 * k + 2 + (size_t)step;
            if (at >= shown.size()) break;
            EXPECT_FLOAT_EQ(shown[at].x, frames[k].x) << "step " << at;
            EXPECT_FLOAT_EQ(shown[at].y, frames[k].y) << "step " << at;
        }
    }
    EXPECT_EQ(shown[0], Vector2(0, 0));  // nothing advanced before the third step
}

TEST(AnimatorsTest, EveryColumnCountShowsExactlyItsFramesPerCycle) {
    // Sums of 1/n in floats fall short of 1 for these, which would show a frame too many.
    for (int columns : {12, 19, 23, 27, 3, 1}) {
        Sheet s(columns, 1, 1);
        std::set<std::pair<float, float>> distinct;
        for (const Vector2& o : s.Offsets(3 * columns)) distinct.insert({o.x, o.y});
        EXPECT_EQ((int)distinct.size(), columns) << columns << " columns";
        for (const auto& [x, y] : distinct) EXPECT_LT(x, 1.f - 0.5f / (float)columns);
    }
}

TEST(AnimatorsTest, ASpeedOfOneOrLessAdvancesEveryStep) {
    for (int speed : {1, 0, -3}) {
        Sheet s(4, 1, speed);
        const std::vector<Vector2> shown = s.Offsets(4);
        EXPECT_FLOAT_EQ(shown[0].x, 0.25f) << speed;
        EXPECT_FLOAT_EQ(shown[3].x, 0.f) << speed;
    }
}

TEST(AnimatorsTest, AnUnusableSheetSwitchesItselfOffWithALogLine) {
    struct Case {
        int columns, rows;
        bool material;
        const char* line;
    };
    for (Case c : {Case{0, 2, true, "0 x 2 sheet"}, Case{4, 0, true, "4 x 0 sheet"},
                   Case{4, -1, true, "4 x -1 sheet"}, Case{4, 2, false, "has no material"}}) {
        LogCapture log;
        Sheet s(c.columns, c.rows, 1, c.material);
        s.rt.RunFrames(5);
        EXPECT_FALSE(s.player->enabled()) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(s.material->mainTextureOffset, Vector2(0, 0)) << c.line;
    }
}

TEST(AnimatorsTest, TheWaterLayersDriftAHundredthPerSecondInOppositeDirections) {
    Runtime rt;
    GameObject* lake = GameObject::Create("Lake");
    auto shared = std::make_shared<Material>();
    lake->AddComponent<MeshRenderer>()->sharedMaterial = shared;
    auto* water = lake->AddComponent<WaterMove>();
    rt.RunFrames(1 + 600);  // the first frame shows (0, 0), then ten seconds at 60 fps
    ASSERT_TRUE(water->material);
    EXPECT_NE(water->material, shared);  // its own instance: other lakes keep theirs
    EXPECT_EQ(shared->mainTextureOffset, Vector2(0, 0));
    const Vector2 main = water->material->mainTextureOffset;
    const Vector2 detail = water->material->GetTextureOffset("_DetailAlbedoMap");
    EXPECT_NEAR(main.x, 0.1f, 1e-4f);
    EXPECT_NEAR(main.y, 0.1f, 1e-4f);
    EXPECT_EQ(detail, -main);
}

TEST(AnimatorsTest, ThePropsTurnAboutTheirOwnAxes) {
    Runtime rt;
    // Tilted, so that a turn about the world's axes would show.
    const Quaternion tilt = Quat::Euler(30, 0, 20);
    GameObject* mill = GameObject::Create("Windmill");
    mill->transform()->SetRotation(tilt);
    mill->AddComponent<rotate>();
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetRotation(tilt);
    SpinWeapon* spin = gun->AddComponent<SpinWeapon>();
    GameObject* still = GameObject::Create("Still");
    still->AddComponent<SpinWeapon>()->isActive = false;
    rt.RunFrames(30);  // half a second
    EXPECT_LT(
        Quat::Angle(mill->transform()->rotation(), tilt * Quat::AngleAxis(-30, Vec3::forward)),
        0.05f);
    EXPECT_LT(Quat::Angle(gun->transform()->rotation(), tilt * Quat::AngleAxis(50, Vec3::up)),
              0.05f);
    EXPECT_LT(Quat::Angle(still->transform()->rotation(), Quat::identity), 1e-3f);
    spin->factor = 2.f;
    spin->angularSpeed = {10, 0, 0};
    const Quaternion before = gun->transform()->rotation();
    rt.RunFrames(60);
    EXPECT_LT(Quat::Angle(gun->transform()->rotation(), before * Quat::AngleAxis(20, Vec3::right)),
              0.05f);
}
