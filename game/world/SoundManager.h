#pragma once
// SoundManager: keeps the volume of the scene's sound sources equal to the saved settings.
// At Start it takes the scene's SavePlayerData and every object tagged "Sound" or "Music";
// each frame, when a saved volume differs from the copy it last applied, it sets the first
// audio source of each such object (the object itself or a child) to it. Both saved volumes
// are applied on the first frame, a saved 0 included, so a muted setting holds from the
// start; after that only changes act, such as a pause-menu slider, on the next frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class SavePlayerData;

class SoundManager : public Behaviour {
    ZF_COMPONENT(SoundManager)
  public:
    SoundManager() = default;
    Ref<SavePlayerData> playerData;
    float SFX = 0.f;    // the effects volume last applied
    float MUSIC = 0.f;  // the music volume last applied
    std::vector<Ref<GameObject>> sound;
    std::vector<Ref<GameObject>> music;

    void Start() override;
    void Update() override;

  private:
    bool applied_ = false;
};
