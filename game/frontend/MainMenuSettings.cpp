#include "game/frontend/MainMenu.h"

// Placeholder bodies until the settings panel lands.
void MainMenu::OnClickSetting() {}
void MainMenu::OnClickSettingBack() {}
void MainMenu::LoadSettings() {}
void MainMenu::LoadSettingsValues() {}
void MainMenu::OnGraphicsChanged(int) {}
void MainMenu::OnColorGChange(int) {}
void MainMenu::CamSensivity(int) {}
void MainMenu::SfxAndMusic(int) {}
void MainMenu::SaveSettings() {}
