#pragma once
// PremiumSetting: publishes for the whole run whether this build is the premium edition
// (no ads, every wardrobe item open). Lives in the startup scene and survives loads;
// a later instance replaces the published one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PremiumSetting : public Behaviour {
    ZF_COMPONENT(PremiumSetting)
  public:
    bool isPremiumApp = false;
    // The published instance.
    static Ref<PremiumSetting> setting;

    // The published flag. When no startup scene ran (a scene started directly, a test),
    // the build's own edition is reported instead of failing.
    static bool IsPremium();

    void Awake() override;
};
