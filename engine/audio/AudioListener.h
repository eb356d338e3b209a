#pragma once
// AudioListener: the ears of the scene, on the main camera. The first enabled listener
// places the device's listener each frame. The master volume belongs to the run's
// AudioSystem (the settings screen sets it through SetVolume).
#include "engine/core/Component.h"

class AudioListener : public Behaviour {
    ZF_COMPONENT(AudioListener)
  public:
    // Master volume 0..1 of everything heard (values outside are clamped).
    static void SetVolume(float v);
    // The master volume (1 without an AudioSystem).
    static float volume();

    void OnEnable() override;
    void OnDisable() override;
};
