// From the startup scene to the match: the splash, the menu after a second, and the
// menu's play button loading the match.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

// Plays the way into a match frame by frame in one runtime. Preferences go to a temporary profile,
// and the cache folder is set before the startup scene loads. The splash must start hidden and be
// showing after three frames; the time checks at 0.9 and 1.2 seconds then bracket the change to
// the menu. Invoking the play button's click event, without any pointer input, must lead to the
// match scene with its controller.
TEST(FrontFlowTest, StartupShowsTheSplashThenTheMenuStartsAMatch) {
    TempDir profile;
    Runtime rt;
    PrefsSystem::Install(rt, profile.str());
    Scenes::SetCacheDir(rt, SharedTestCache());
    Scenes::RegisterAll(rt);
    rt.LoadSceneImmediate(Scenes::Startup);
    GameObject* splash = GameObject::Find("Canvas")->transform()->Find("Splash")->gameObject();
    EXPECT_FALSE(splash->activeSelf());
    rt.RunFrames(3);
    EXPECT_TRUE(splash->activeSelf());
    while (Time::time() < 0.9f) rt.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), Scenes::Startup);
    while (Time::time() < 1.2f) rt.RunFrame();
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), Scenes::Menu);

    Button* play = GameObject::Find("Menu")
                       ->transform()
                       ->Find("Main/Play")
                       ->gameObject()
                       ->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    play->onClick.Invoke();
    // Stops as soon as the match is active; the limit of 600 frames turns a load that never
    // finishes into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().buildIndex() != Scenes::Match; ++i)
        rt.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), Scenes::Match);
    EXPECT_NE(GameObject::Find("GameController"), nullptr);
}
