// The volume follower: saved volumes reach the tagged sources on the first frame (a saved 0
// too), later only when a setting changes, such as a pause-menu slider.
#include <gtest/gtest.h>

#include "content/match/PausePanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/frontend/PauseMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "game/world/SoundManager.h"
#include "support/TempDir.h"

namespace {
// The profile directory is declared before the runtime, so it is destroyed after it: members go in
// reverse order and the preferences keep their folder as long as the runtime lives.
struct SoundScene {
    TempDir profile;
    Runtime rt;
    SavePlayerData* data = nullptr;
    AudioSource* music[2] = {};
    AudioSource* effect = nullptr;  // on a child of the tagged object
    AudioSource* untagged = nullptr;

    SoundScene(float savedSfx, float savedMusic) {
        // The order matters: the preferences need the runtime and the folder, and the values are
        // written before SavePlayerData is added, so they are there when it loads.
        PrefsSystem::Install(rt, profile.str());
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetFloat("SFX", savedSfx);
        PlayerPrefs::SetFloat("MUSIC", savedMusic);
        data = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        // The loop variable is a reference to the pointer, so the assignment fills the array. Both
        // objects share one name and tag, which shows that more than the first match is reached.
        for (AudioSource*& m : music) m = Source("Music", "Music")->GetComponent<AudioSource>();
        GameObject* sound = GameObject::Create("Sound");
        sound->tag = "Sound";
        effect = GameObject::Create("Speaker", sound->transform())->AddComponent<AudioSource>();
        untagged = Source("Other", "Untagged")->GetComponent<AudioSource>();
        // 0.8 is none of the volumes the tests save, so a source that was not written to stands
        // out.
        for (AudioSource* s : {music[0], music[1], effect, untagged}) s->volume = 0.8f;
        GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    static GameObject* Source(const char* name, const char* tag) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        g->AddComponent<AudioSource>();
        return g;
    }
};
}  // namespace

TEST(SoundManagerTest, SavedVolumesReachTheTaggedSourcesOnTheFirstFrame) {
    struct Case {
        float sfx, music;
    };
    // The zero cases check that 0 is applied as a real setting and not taken for a missing one.
    for (Case c : {Case{1.f, 0.5f}, Case{0.f, 0.f}, Case{0.3f, 0.f}}) {
        SoundScene s(c.sfx, c.music);
        s.rt.RunFrame();
        EXPECT_FLOAT_EQ(s.music[0]->volume, c.music) << c.sfx << " " << c.music;
        EXPECT_FLOAT_EQ(s.music[1]->volume, c.music);
        EXPECT_FLOAT_EQ(s.effect->volume, c.sfx);
        EXPECT_FLOAT_EQ(s.untagged->volume, 0.8f);
    }
}

TEST(SoundManagerTest, LaterFramesLeaveTheSourcesAloneUntilTheSettingChanges) {
    SoundScene s(1.f, 0.5f);
    s.rt.RunFrame();
    // If the saved 0.5 were written again on each frame, this 0.9 would be lost within the five
    // frames below.
    s.music[0]->volume = 0.9f;  // set by something else
    s.effect->volume = 0.2f;
    s.rt.RunFrames(5);
    EXPECT_FLOAT_EQ(s.music[0]->volume, 0.9f);
    EXPECT_FLOAT_EQ(s.effect->volume, 0.2f);
    s.data->MUSIC = 0.25f;
    s.rt.RunFrame();
    EXPECT_FLOAT_EQ(s.music[0]->volume, 0.25f);
    EXPECT_FLOAT_EQ(s.music[1]->volume, 0.25f);
    EXPECT_FLOAT_EQ(s.effect->volume, 0.2f);  // the effects setting did not change
}

TEST(SoundManagerTest, APauseMenuSliderReachesTheSourcesOnTheNextFrame) {
    SoundScene s(1.f, 0.5f);
    PauseMenu* menu = BuildPausePanel();
    s.rt.RunFrame();
    // An assertion, since both sliders are dereferenced next.
    ASSERT_TRUE(menu->MUSIC && menu->SFX);
    menu->MUSIC->SetValue(0.1f);
    menu->SFX->SetValue(0.f);
    s.rt.RunFrame();
    EXPECT_FLOAT_EQ(s.music[0]->volume, 0.1f);
    EXPECT_FLOAT_EQ(s.effect->volume, 0.f);
}

TEST(SoundManagerTest, WithoutAProfileTheSourcesKeepTheirVolumes) {
    Runtime rt;
    // Source is static, so the object can be made without SoundScene, which would bring the
    // preferences and SavePlayerData along.
    GameObject* g = SoundScene::Source("Music", "Music");
    g->GetComponent<AudioSource>()->volume = 0.7f;
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(g->GetComponent<AudioSource>()->volume, 0.7f);
}
