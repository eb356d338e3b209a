// The wardrobe side of MainMenu: entering and leaving, the camera move, the slot tabs, item
// selection with its rank and video locks, and the mask.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/frontend/ItemID.h"
#include "game/frontend/MainMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"

namespace {
// The camera covers the way to its target in 1 / kCameraSpeed seconds.
constexpr float kCameraSpeed = 0.2f;

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void MainMenu::OnClickChangeSkin(int ii) {
    CamPos = ii;
    CamInp = 0;
    if (ii == 2) {
        SavePlayerData* data = profile();
        if (!data) return;
        data->head = HEAD;
        data->jacket = JACKET;
        data->pant = PANT;
        data->shoes = SHOES;
        data->hat = HAT;
        data->save();
    } else if (ii == 1) {
        Show(FacePanel, true);
        Show(JacketPanel, false);
        Show(PantPanel, false);
        Show(HairPanel, false);
        Show(HatPanel, false);
        Show(ShoesPanel, false);
        OnHead();
    }
}

void MainMenu::MoveCamera() {
    Transform* target = CamPos == 1 ? CamP2.get() : CamPos == 2 ? CamP1.get() : nullptr;
    if (!target || !camera) return;
    camera->SetPosition(Vec3::Lerp(camera->position(), target->position(), CamInp));
    CamInp += Time::deltaTime() * kCameraSpeed;
}

void MainMenu::RefreshTab(GameObject* panel, int savedValue) {
    SavePlayerData* data = profile();
    if (!panel || !data) return;
    for (ItemID* item : panel->GetComponentsInChildren<ItemID>()) {
        item->setPlayerLevel(data->rank);
        if (item->ID == savedValue) item->Select();
    }
}

// Each tab compares its items with the saved outfit, so re-opening a tab shows what is
// saved rather than what was tried on since entering.
void MainMenu::OnHead() {
    if (SavePlayerData* data = profile()) RefreshTab(FacePanel.get(), data->head);
}
void MainMenu::OnJacket() {
    if (SavePlayerData* data = profile()) RefreshTab(JacketPanel.get(), data->jacket);
}
void MainMenu::OnPant() {
    if (SavePlayerData* data = profile()) RefreshTab(PantPanel.get(), data->pant);
}
void MainMenu::OnHair() {
    if (SavePlayerData* data = profile()) RefreshTab(HairPanel.get(), data->hat);
}
void MainMenu::OnHat() {
    if (SavePlayerData* data = profile()) RefreshTab(HatPanel.get(), data->hat);
}
void MainMenu::OnShoes() {
    if (SavePlayerData* data = profile()) RefreshTab(ShoesPanel.get(), data->shoes);
}

bool MainMenu::CheckON(GameObject* obj, int i) {
    if (!obj) return false;
    for (ItemID* item : obj->GetComponentsInChildren<ItemID>())
        if (item->isOn() && item->ID == i) return true;
    return false;
}

bool MainMenu::CheckUnlocked(int id, const std::string& name) {
    if (PremiumSetting::IsPremium()) return true;
    // The slot's first item never needs a video, nor does the default look (id -1).
    if (id <= 0) return true;
    const std::string key = name + std::to_string(id);
    if (PlayerPrefs::GetInt(key) != 0) return true;
    if (myAd) myAd->ReqUnlockAd(key);
    return false;
}

// A toggle that went off reports its value too; CheckON tells the item now chosen apart.
void MainMenu::onChangeHead(int i) {
    if (!CheckON(FacePanel.get(), i)) return;
    HEAD = i;
    if (player) player->SetHead(i - 1);
}

void MainMenu::SelectLockableItem(GameObject* panel, int i, const char* prefix, int& field,
                                  void (ClothManager::*wear)(int)) {
    if (!CheckON(panel, i)) return;
    if (!CheckUnlocked(i - 1, prefix)) return;
    field = i;
    if (player) (player.get()->*wear)(i - 1);
}

void MainMenu::onChangeJacket(int i) {
    SelectLockableItem(JacketPanel.get(), i, "Jacket", JACKET, &ClothManager::SetJackets);
}

void MainMenu::onChangePant(int i) {
    SelectLockableItem(PantPanel.get(), i, "Pants", PANT, &ClothManager::SetPants);
}

void MainMenu::onChangeSoes(int i) {
    SelectLockableItem(ShoesPanel.get(), i, "Shoes", SHOES, &ClothManager::SetShoes);
}

// Hair and hats share one slot and one toggle group: switching a hat off by choosing a hair
// style must not ask for that hat's video.
void MainMenu::onChangeHairOrHat(int i) {
    if (!CheckON(HairPanel.get(), i) && !CheckON(HatPanel.get(), i)) return;
    if (!CheckUnlocked(i - 1, "HatHel")) return;
    HAT = i;
    if (player) player->SetHatsHelment(i - 1);
}

void MainMenu::OnMask(Toggle* tg) {
    if (!tg) return;
    SavePlayerData* data = profile();
    tg->interactable = (data && data->Rate == 1) || PremiumSetting::IsPremium();
}

// The mask is saved at once, not when leaving the wardrobe.
void MainMenu::OnMaskChange(Toggle* tg) {
    SavePlayerData* data = profile();
    if (!data) return;
    if (tg && tg->isOn() && tg->interactable) {
        if (player) player->SetMask(0);
        data->maskON = 1;
        data->save();
    } else {
        data->maskON = 0;
        data->save();
        if (player) player->SetMask(-1);
    }
}

void MainMenu::ShowMaskToggle(Toggle* tg) {
    OnMask(tg);
    SavePlayerData* data = profile();
    if (tg && data) tg->SetIsOnWithoutNotify(data->maskON == 1);
}
