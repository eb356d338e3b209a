// The edition flag: published for the whole run, replaced by a later instance.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ads/PremiumSetting.h"

TEST(PremiumSettingTest, SurvivesSceneLoadsAndALaterInstanceReplacesIt) {
    Runtime rt;
    Scenes::RegisterAll(rt);
    rt.LoadSceneImmediate(Scenes::Startup);
    PremiumSetting* first = PremiumSetting::setting.get();
    ASSERT_NE(first, nullptr);
    // The startup scene decides the flag, so the test remembers its value instead of expecting a
    // fixed one.
    bool flag = first->isPremiumApp;
    rt.LoadScene(Scenes::Menu);
    // LoadScene takes effect in the next frame, unlike LoadSceneImmediate above; the same pointer
    // afterwards means the object outlived its scene.
    rt.RunFrame();
    EXPECT_EQ(PremiumSetting::setting.get(), first);
    EXPECT_EQ(PremiumSetting::IsPremium(), flag);
    rt.LoadScene(Scenes::Startup);
    rt.RunFrame();
    EXPECT_NE(PremiumSetting::setting.get(), first);
    EXPECT_EQ(PremiumSetting::IsPremium(), flag);
}

TEST(PremiumSettingTest, WithoutTheStartupSceneTheBuildEditionIsReported) {
    Runtime rt;
    EXPECT_EQ(PremiumSetting::setting.get(), nullptr);  // an old run's instance reads null
    // A component on a plain object is enough to publish the edition, and the flag may be set
    // after it is added.
    GameObject::Create("p")->AddComponent<PremiumSetting>()->isPremiumApp = true;
    EXPECT_TRUE(PremiumSetting::IsPremium());
}
