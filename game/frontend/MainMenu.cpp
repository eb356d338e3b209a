#include "game/frontend/MainMenu.h"

// Placeholder bodies until the menu lands.
void MainMenu::Start() {}
void MainMenu::Update() {}
void MainMenu::StartGame() {}
void MainMenu::RateUs() {}
void MainMenu::openPolicy() {}
void MainMenu::openChannel() {}
void MainMenu::InstallAction() {}
void MainMenu::ExitGame() {}
void MainMenu::SavePlayerName() {}
void MainMenu::LoadPlayerName() {}
void MainMenu::UpdateLevelAndScore() {}
Sequence MainMenu::PrivacySequence() { co_return; }
Sequence MainMenu::RateRequestSequence() { co_return; }
Sequence MainMenu::RateRewardSequence() { co_return; }
Sequence MainMenu::LoadingSequence() { co_return; }
Sequence MainMenu::FillNameAfterStart() { co_return; }
void MainMenu::OpenPage(const char*) {}
