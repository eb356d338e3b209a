#include "game/frontend/MainMenu.h"

// Placeholder bodies until the wardrobe lands.
void MainMenu::OnClickChangeSkin(int) {}
void MainMenu::OnHead() {}
void MainMenu::OnJacket() {}
void MainMenu::OnPant() {}
void MainMenu::OnHair() {}
void MainMenu::OnHat() {}
void MainMenu::OnShoes() {}
void MainMenu::onChangeHead(int) {}
void MainMenu::onChangeJacket(int) {}
void MainMenu::onChangePant(int) {}
void MainMenu::onChangeSoes(int) {}
void MainMenu::onChangeHairOrHat(int) {}
void MainMenu::OnMask(Toggle*) {}
void MainMenu::OnMaskChange(Toggle*) {}
void MainMenu::ShowMaskToggle(Toggle*) {}
bool MainMenu::CheckON(GameObject*, int) { return false; }
bool MainMenu::CheckUnlocked(int, const std::string&) { return false; }
void MainMenu::RefreshTab(GameObject*, int) {}
