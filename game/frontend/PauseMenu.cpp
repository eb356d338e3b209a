#include "game/frontend/PauseMenu.h"

// Placeholder bodies until the pause menu lands.
void PauseMenu::Start() {}
void PauseMenu::Update() {}
void PauseMenu::LoadSettingsValues() {}
void PauseMenu::OnGraphicsChanged(int) {}
void PauseMenu::OnColorGChange(int) {}
void PauseMenu::CamSensivity(int) {}
void PauseMenu::SfxAndMusic(int) {}
void PauseMenu::DesplayValue() {}
void PauseMenu::ReloadDesplay() {}
void PauseMenu::OnSave() {}
void PauseMenu::OnResume() {}
void PauseMenu::OnExit() {}
Sequence PauseMenu::DelayedDisplay() { co_return; }
