/*
 * Dresses the model by switching listed objects on and off: the setters show one entry of a slot
 * and hide the rest, and slots that cover the body also toggle the bare part underneath. RandCloth
 * calls most of these setters with random indexes and then destroys whatever ended up inactive, so
 * the setters must run first.
 */
#include "game/player/ClothManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// Shows list[k] exactly for k == i.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int i) {
    for (int k = 0; k < (int)list.size(); ++k) SetActive(list[k], k == i);
}

// Shows the bare part, then the piece i (which hides the bare part).
void SetCovering(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& bare, int i) {
    SetActive(bare, true);
    for (int k = 0; k < (int)list.size(); ++k) {
        if (k == i) {
            SetActive(list[k], true);
            SetActive(bare, false);
        } else {
            SetActive(list[k], false);
        }
    }
}

// Tests activeInHierarchy, so the character itself has to be active here, or worn pieces would
// count as unworn too.
void DestroyUnworn(std::vector<Ref<GameObject>>& list) {
    for (auto& g : list)
        if (g && !g->activeInHierarchy()) Destroy(g.get());
}
}  // namespace

void ClothManager::Start() {
    // Reset before the draw, because RandCloth stores the chosen bag index in Bag.
    Bag = -1;
    if (RandomCloth) RandCloth();
}

void ClothManager::SetHead(int i) {
    SetActive(M_Head, true);
    // Head[0] is never touched: i == 0 leaves the bare head.
    for (int k = 1; k < (int)Head.size(); ++k) {
        if (k == i) {
            SetActive(M_Head, false);
            SetActive(Head[k], true);
        } else {
            SetActive(Head[k], false);
        }
    }
}

void ClothManager::SetJackets(int i) {
    SetCovering(Jackets, M_Body, i);
}
void ClothManager::SetPants(int i) {
    SetCovering(Pants, M_Lags, i);
}
void ClothManager::SetShoes(int i) {
    SetCovering(Shoes, M_Foot, i);
}

void ClothManager::SetHatsHelment(int i) {
    HELMET = i;
    // Helmets leave OldHair alone: after index 4 and then 1, RemoveHelmet shows entry 4 again.
    if (i >= 3) OldHair = i;
    ShowOnly(HatsHelmet, i);
}

void ClothManager::RemoveHelmet() {
    ShowOnly(HatsHelmet, OldHair);
}

void ClothManager::SetMask(int i) {
    ShowOnly(Mask, i);
}

void ClothManager::SetBag(int i) {
    if (BagButton) BagButton->interactable = true;
    Bag = i;
    ShowOnly(Bags, i);
}

void ClothManager::RandCloth() {
    // Range excludes its upper end, so four heads give 1 to 4; 4 matches no entry and leaves the
    // part bare.
    SetHead(Random::Range(0, (int)Head.size()) + 1);
    SetJackets(Random::Range(0, (int)Jackets.size()) + 1);
    SetPants(Random::Range(0, (int)Pants.size()) + 1);
    SetShoes(Random::Range(0, (int)Shoes.size()) + 1);
    SetHatsHelment(Random::Range(0, (int)HatsHelmet.size()));
    SetBag(Random::Range(0, (int)Bags.size()));
    DestroyUnworn(Head);
    DestroyUnworn(Jackets);
    DestroyUnworn(Pants);
    DestroyUnworn(HatsHelmet);
    DestroyUnworn(Bags);
    DestroyUnworn(Shoes);
}
