#pragma once
// The menu's ad manager as the menu scene sets it up: the profile on "PlayerData", the
// manager on a child of the menu object, and the unlock panel with its steps (all hidden).
// The simulated provider's settings can be changed before the first frame. The run is the
// standard edition whatever the build, as a startup scene of that edition would publish.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/SimulatedAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/persistence/SavePlayerData.h"
#include "support/TempDir.h"

struct AdManagerScene {
    TempDir dir;
    Runtime rt;
    SimulatedAdProvider* ads = nullptr;
    adManager* manager = nullptr;
    GameObject *panel = nullptr, *step1 = nullptr, *step2 = nullptr, *step3 = nullptr,
               *error = nullptr, *close = nullptr, *noComplete = nullptr;

    AdManagerScene() {
        PrefsSystem::Install(rt, dir.str());
        GameObject::Create("Edition")->AddComponent<PremiumSetting>()->isPremiumApp = false;
        ads = SimulatedAdProvider::Install(rt);
    }
    // The scene's objects; the manager starts at the next frame.
    void Build(bool mainMenu = true) {
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        GameObject* menu = GameObject::Create("MainMenu");
        panel = GameObject::Create("AdPanel", menu->transform());
        auto step = [this](const char* name) {
            GameObject* g = GameObject::Create(name, panel->transform());
            g->SetActive(false);
            return g;
        };
        step1 = step("Step1");
        step2 = step("Step2");
        step3 = step("Step3");
        error = step("Error");
        close = step("Close");
        noComplete = step("NoComplete");
        panel->SetActive(false);
        manager = GameObject::Create("adManager", menu->transform())->AddComponent<adManager>();
        manager->adPanel = panel;
        manager->adStep1 = step1;
        manager->adStep2 = step2;
        manager->adStep3 = step3;
        manager->error = error;
        manager->Close = close;
        manager->noComplete = noComplete;
        manager->MainMenu = mainMenu;
    }
    // Builds, then runs until the first rewarded video has loaded.
    void BuildAndLoad() {
        Build();
        RunFor(1.1);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    }

    double Now() { return rt.time().realtime; }
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() + 1e-9 < end) rt.RunFrame();
    }
    // Which of the panel's parts show, in the order panel, 1, 2, 3, error, close, noComplete.
    std::string Shown() const {
        std::string s;
        for (GameObject* g : {panel, step1, step2, step3, error, close, noComplete})
            s += g->activeSelf() ? '1' : '0';
        return s;
    }
    // The key as another program reading the file finds it (only flushed values).
    int StoredOnDisk(const std::string& key) const {
        return PrefsStore::Open(dir.str())->GetInt(key, -1);
    }
};

struct AdManagerTest : ::testing::Test, AdManagerScene {};
