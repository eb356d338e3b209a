// Each quality level changes the picture: the same still scene drawn in the window at every
// level gives a different frame from the level below it, and the same level twice gives the
// same frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/desktop/Desktop.h"
#include "engine/desktop/PngFile.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "support/TempDir.h"

namespace {
struct Frame {
    // The size stays 0 by 0 until a picture has been read, which is how a failed run shows.
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// A checkered field with boxes from 4 m to 700 m away and small crates far out, seen from
// eye height: resolution, draw distance, detail, edges and slanted texture all show.
void BuildStillScene() {
    auto checker = std::make_shared<Texture>();
    checker->width = checker->height = 64;
    checker->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &checker->rgba[(size_t)(y * 64 + x) * 4];
            // Squares are 8 texels wide, and an even sum of column and row is light. Texel (9, 3)
            // gives 1 + 0 = 1, so it is dark.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 200 : 60, p[1] = light ? 210 : 90, p[2] = light ? 190 : 50, p[3] = 255;
        }
    auto ground = MakeColourMaterial("Ground", Color::white());
    ground->mainTexture = checker;
    // Repeating the texture 200 times each way packs the far squares tightly, where differences in
    // texture filtering show.
    ground->mainTextureScale = {200, 200};
    GameObject* field = GameObject::Create("Field");
    field->AddComponent<MeshFilter>()->mesh = MeshShapes::Plane();
    field->AddComponent<MeshRenderer>()->sharedMaterial = ground;
    field->transform()->SetLocalScale({2000, 1, 2000});

    auto box = MakeColourMaterial("Box", Color(0.7f, 0.3f, 0.2f, 1));
    const float distances[] = {4, 12, 40, 120, 300, 500, 700};
    for (size_t i = 0; i < std::size(distances); ++i) {
        const float d = distances[i];
        GameObject* g = GameObject::Create("Box");
        g->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
        g->AddComponent<MeshRenderer>()->sharedMaterial = box;
        // Boxes grow with distance so the far ones still cover pixels: 1.16 wide at 4 m, 29 at 700
        // m. Height is twice the width and the centre sits at y = size, which rests the base on
        // the ground. They alternate sides at 0.3 of the distance, so the first stands at x = -1.2
        // and the second at x = 3.6.
        const float size = 1.f + d * 0.04f;
        g->transform()->SetLocalScale({size, size * 2, size});
        g->transform()->SetPosition({(i % 2 ? 1.f : -1.f) * d * 0.3f, size, d});
        g->transform()->SetEulerAngles({0, 30, 0});
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* g = GameObject::Create("Crate");
        g->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
        g->AddComponent<MeshRenderer>()->sharedMaterial = box;
        g->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        // The crates run in a slanted row from x = -40, z = 60 to x = 38, z = 177, so they do not
        // hide behind one another. A centre at 0.25 puts a crate of 0.5 on the ground.
        g->transform()->SetPosition({-40.f + 2.f * (float)i, 0.25f, 60.f + 3.f * (float)i});
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* eye = GameObject::Create("Camera");
    eye->tag = "MainCamera";
    Camera* cam = eye->AddComponent<Camera>();
    // Reaches well past the farthest box at 700 m, so the camera's own far plane cuts none of them
    // away.
    cam->farClipPlane = 1000;
    eye->transform()->SetPosition({0, 1.7f, -2});
    eye->transform()->SetEulerAngles({4, 0, 0});
}

// The still scene drawn in the window at one quality level (simulated clock: the same frame).
Frame DrawAtLevel(int level, const TempDir& dir) {
    // A new runtime for each call keeps the objects of one scene out of the next picture. The
    // level is set before the scene is built and drawn.
    Runtime rt;
    QualitySettings::SetQualityLevel(level);
    BuildStillScene();
    DesktopOptions o;
    o.frames = 2;
    o.screenshotPath = (dir.path / ("level" + std::to_string(level) + ".png")).string();
    Frame f;
    // A failed run returns the empty frame, which the size check in the level loop reports.
    if (RunDesktop(rt, o) != 0) return f;
    ReadPng(o.screenshotPath, f.w, f.h, f.rgba);
    return f;
}

// Counts a pixel once however many of its colour channels differ, ignores alpha, and stops at the
// end of the shorter picture.
size_t DifferingPixels(const Frame& a, const Frame& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
            a.rgba[i + 2] != b.rgba[i + 2])
            ++n;
    return n;
}
}  // namespace

TEST(QualityLevelsTest, EveryLevelDrawsADifferentPictureFromTheLevelBelow) {
    VirtualDisplay display;
    if (!display.ok()) GTEST_SKIP() << "no X display and no Xvfb";
    TempDir dir;
    std::vector<Frame> frames;
    // Covers levels 0 to 5. The size is asserted as soon as a level is drawn, so a missing picture
    // stops the test before it is compared.
    for (int level = 0; level < 6; ++level) {
        frames.push_back(DrawAtLevel(level, dir));
        ASSERT_EQ(frames.back().w, 1280) << "level " << level << " drew no frame";
        ASSERT_EQ(frames.back().h, 720);
    }
    const size_t pixels = 1280u * 720u;
    for (int level = 1; level < 6; ++level) {
        const size_t differ = DifferingPixels(frames[level - 1], frames[level]);
        // The picture has 921600 pixels, so more than 921 of them must differ. That keeps a
        // handful of stray pixels from passing as a change of quality.
        EXPECT_GT(differ, pixels / 1000) << "levels " << level - 1 << " and " << level;
    }
    // Level 2 is drawn again after level 5, so settings left over from a higher level would show
    // as differing pixels. The new file replaces the old one on disk, but frames[2] is already in
    // memory.
    EXPECT_EQ(DifferingPixels(frames[2], DrawAtLevel(2, dir)), 0u)
        << "the same level draws the same frame";
}
