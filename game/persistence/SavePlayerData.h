#pragma once
// SavePlayerData: the in-memory copy of the player's profile and settings, and the only
// reader/writer of the profile keys of the preferences store. One per scene, on the
// object "PlayerData"; each scene's instance starts empty and is filled by load().
// Fields are the working copy; a change persists only when its save operation runs.
#include <string>

#include "engine/core/Component.h"

class SavePlayerData : public Behaviour {
    ZF_COMPONENT(SavePlayerData)
  public:
    int Startup = 0;  // "InitValues" as last read: 0 = store not yet initialised
    int head = 0;     // outfit slots: 0 = default look, n >= 1 = item n-1
    int shoes = 0;
    int pant = 0;
    int jacket = 0;
    int hat = 0;
    int coin = 0;
    int rank = 0;  // 0-based; shown as rank + 1
    int GraphicsQuility = 0;
    int ColorGrading = 0;  // 1 = on
    float CamSX = 0.f;
    float CamSY = 0.f;
    float AimSX = 0.f;
    float AimSY = 0.f;
    float SFX = 0.f;
    float MUSIC = 0.f;
    float CamDist = 0.f;  // view distance, metres
    int Rate = 0;
    int maskON = 0;
    std::string Name;
    bool loaded = false;

    // First-launch step: writes the default settings once per store.
    void Start() override;
    // Reads every profile key but the name.
    void load();
    bool isLoaded() const { return loaded; }
    // Outfit, rate and mask keys, then flush.
    void save();
    void SaveCoin();
    void SaveRank();
    void SaveSetting();
    // Writes "NAME" without flushing.
    void saveName(const std::string& name);
    std::string loadName();
};
