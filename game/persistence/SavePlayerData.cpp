#include "game/persistence/SavePlayerData.h"

#include "engine/prefs/PlayerPrefs.h"

void SavePlayerData::Start() {
    Startup = PlayerPrefs::GetInt("InitValues");
    if (Startup != 0) return;
    PlayerPrefs::SetInt("InitValues", 1);
    SFX = 1.0f;
    MUSIC = 1.0f;
    CamDist = 1000.0f;
    GraphicsQuility = 2;
    ColorGrading = 1;
    CamSX = 0.6f;
    CamSY = 0.6f;
    AimSX = 0.5f;
    AimSY = 0.5f;
    saveName("Player1");
    SaveSetting();
}

void SavePlayerData::load() {
    loaded = true;
    head = PlayerPrefs::GetInt("Head");
    jacket = PlayerPrefs::GetInt("Jacket");
    shoes = PlayerPrefs::GetInt("Shoes");
    pant = PlayerPrefs::GetInt("Pant");
    hat = PlayerPrefs::GetInt("hat");
    Rate = PlayerPrefs::GetInt("Rate");
    maskON = PlayerPrefs::GetInt("MaskON");
    coin = PlayerPrefs::GetInt("Coin");
    rank = PlayerPrefs::GetInt("Rank");
    GraphicsQuility = PlayerPrefs::GetInt("GQ");
    SFX = PlayerPrefs::GetFloat("SFX");
    MUSIC = PlayerPrefs::GetFloat("MUSIC");
    CamSX = PlayerPrefs::GetFloat("CamSX");
    CamSY = PlayerPrefs::GetFloat("CamSY");
    AimSX = PlayerPrefs::GetFloat("AimSX");
    AimSY = PlayerPrefs::GetFloat("AimSY");
    ColorGrading = PlayerPrefs::GetInt("CG");
    Startup = PlayerPrefs::GetInt("InitValues");
    CamDist = PlayerPrefs::GetFloat("CamDist");
}

void SavePlayerData::save() {
    PlayerPrefs::SetInt("Head", head);
    PlayerPrefs::SetInt("Jacket", jacket);
    PlayerPrefs::SetInt("Shoes", shoes);
    PlayerPrefs::SetInt("Pant", pant);
    PlayerPrefs::SetInt("hat", hat);
    PlayerPrefs::SetInt("Rate", Rate);
    PlayerPrefs::SetInt("MaskON", maskON);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveCoin() {
    PlayerPrefs::SetInt("Coin", coin);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveRank() {
    PlayerPrefs::SetInt("Rank", rank);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveSetting() {
    PlayerPrefs::SetInt("GQ", GraphicsQuility);
    PlayerPrefs::SetFloat("SFX", SFX);
    PlayerPrefs::SetFloat("MUSIC", MUSIC);
    PlayerPrefs::SetFloat("CamSX", CamSX);
    PlayerPrefs::SetFloat("CamSY", CamSY);
    PlayerPrefs::SetFloat("AimSX", AimSX);
    PlayerPrefs::SetFloat("AimSY", AimSY);
    PlayerPrefs::SetFloat("CamDist", CamDist);
    PlayerPrefs::SetInt("CG", ColorGrading);
    PlayerPrefs::Save();
}

void SavePlayerData::saveName(const std::string& name) {
    Name = name;
    PlayerPrefs::SetString("NAME", name);
}

std::string SavePlayerData::loadName() {
    Name = PlayerPrefs::GetString("NAME");
    return Name;
}
