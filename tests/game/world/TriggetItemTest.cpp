// A TriggetItem switches its object by the camera's distance, starting far without touching
// it, and stays out of the rotation when the scene has no runner for it.
#include <gtest/gtest.h>

#include "LodTestScene.h"
#include "game/world/LODRunner.h"
#include "game/world/TriggetItem.h"
#include "tests/support/LogCapture.h"

namespace {
struct Prop {
    GameObject* holder;
    GameObject* looks;
    TriggetItem* item;
};

Prop Build() {
    Prop p{GameObject::Create("Crate"), nullptr, nullptr};
    p.looks = LodTestScene::Drawn("Crate looks", Vec3::zero, p.holder->transform());
    p.item = p.holder->AddComponent<TriggetItem>();
    p.item->GM = p.looks;
    return p;
}
}  // namespace

TEST(TriggetItemTest, AnObjectActiveAtTheStartStaysSoUntilTheCameraCameAndLeft) {
    LodTestScene s;
    GameObject::Create("GameController")->AddComponent<LODRunner>();
    s.CameraAt(100);
    Prop p = Build();
    s.rt.RunFrames(3);  // far, and far from the start: nothing changes
    EXPECT_FALSE(p.item->visible);
    EXPECT_TRUE(p.looks->activeSelf());

    s.CameraAt(39.9f);
    s.rt.RunFrame();
    EXPECT_TRUE(p.item->visible);
    EXPECT_TRUE(p.looks->activeSelf());

    s.CameraAt(40);  // exactly at the distance is far
    s.rt.RunFrame();
    EXPECT_FALSE(p.item->visible);
    EXPECT_FALSE(p.looks->activeSelf());

    s.CameraAt(10);
    s.rt.RunFrame();
    EXPECT_TRUE(p.looks->activeSelf());
}

TEST(TriggetItemTest, CheckActsOnlyWhenTheObjectIsNotAlreadySo) {
    LodTestScene s;
    Prop p = Build();
    GameObject* parent = GameObject::Create("Room");
    p.looks->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // Inactive through its parent: showing activates the object itself, which stays hidden
    // in the hierarchy; hiding leaves it alone since it is not active in the hierarchy.
    p.item->Check(false);
    EXPECT_TRUE(p.looks->activeSelf());
    p.item->Check(true);
    EXPECT_TRUE(p.looks->activeSelf());
    parent->SetActive(true);
    p.item->Check(false);
    EXPECT_FALSE(p.looks->activeSelf());
    p.item->Check(true);
    EXPECT_TRUE(p.looks->activeSelf());
}

TEST(TriggetItemTest, WithoutARunnerOnGameControllerItLogsOnceAndIsNeverTested) {
    struct Case {
        const char* name;
        bool controller;
    } cases[] = {{"no GameController", false}, {"a GameController without runner", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LodTestScene s;
        if (c.controller) GameObject::Create("GameController");
        GameObject* other = GameObject::Create("Elsewhere");
        LODRunner* stray = other->AddComponent<LODRunner>();
        s.CameraAt(0);
        LogCapture log;
        Prop p = Build();
        s.rt.RunFrames(3);
        int lines = 0;
        for (auto& [level, text] : log.lines)
            lines += text.find("no LODRunner") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(stray->trig.empty());
        EXPECT_FALSE(p.item->visible);
    }
}

TEST(TriggetItemTest, AMissingObjectDoesNothing) {
    LodTestScene s;
    GameObject::Create("GameController")->AddComponent<LODRunner>();
    s.CameraAt(0);
    Prop p = Build();
    p.item->GM = nullptr;
    s.rt.RunFrames(2);
    EXPECT_TRUE(p.item->visible);
    s.CameraAt(100);
    s.rt.RunFrame();
    EXPECT_FALSE(p.item->visible);
}
