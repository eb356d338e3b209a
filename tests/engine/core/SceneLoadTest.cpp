// Scene loading by build index, asynchronous progress and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {
// Loads scenes on a Runtime and looks objects up by name to tell which scene is live, since each
// registered scene builds one object named after its index. LoadSceneImmediate sets up the start;
// LoadScene and LoadSceneAsync then need RunFrame to take effect. Prep plays the preparation of an
// asynchronous load and is ready at its fourth step.
class Prep : public ScenePreparation {
  public:
    int steps = 0;
    bool Step() override { return ++steps >= 4; }
    float Progress() const override { return steps / 4.f; }
};

struct SceneLoadTest : ::testing::Test {
    Runtime rt;
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The builder captures i by value because it runs after this loop has ended.
            rt.RegisterScene(i, {"S" + std::to_string(i),
                                 [i](Scene&) { GameObject::Create("in" + std::to_string(i)); },
                                 [] { return std::make_unique<Prep>(); }});
        }
    }
};
}  // namespace

TEST_F(SceneLoadTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    rt.LoadSceneImmediate(0);
    EXPECT_NE(GameObject::Find("in0"), nullptr);
    rt.LoadScene(1);
    EXPECT_NE(GameObject::Find("in0"), nullptr);
    rt.RunFrame();
    EXPECT_EQ(GameObject::Find("in0"), nullptr);
    EXPECT_NE(GameObject::Find("in1"), nullptr);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressThenActivates) {
    rt.LoadSceneImmediate(0);
    auto op = rt.LoadSceneAsync(2);
    std::vector<float> seen;
    while (!op->isDone()) {
        rt.RunFrame();
        seen.push_back(op->progress());
        // Ends the test if the load never finishes, which would otherwise loop forever.
        ASSERT_LT(seen.size(), 20u);
    }
    // The first frame takes one of Prep's four steps, and preparation spans the first 0.9 of the
    // progress: 0.9 * 1/4 = 0.225.
    EXPECT_FLOAT_EQ(seen.front(), 0.9f * 0.25f);
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_NE(GameObject::Find("in2"), nullptr);
}

TEST_F(SceneLoadTest, DontDestroyOnLoadKeepsTheTree) {
    rt.LoadSceneImmediate(0);
    GameObject* keep = GameObject::Create("Keep");
    GameObject::Create("KeepChild", keep->transform());
    DontDestroyOnLoad(keep);
    rt.LoadScene(1);
    rt.RunFrame();
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_NE(GameObject::Find("KeepChild"), nullptr);
}

TEST_F(SceneLoadTest, UnknownBuildIndexIsLoggedAndIgnored) {
    rt.LoadSceneImmediate(0);
    rt.LoadScene(7);
    rt.RunFrame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
}
