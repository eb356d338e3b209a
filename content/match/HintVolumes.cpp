#include "content/match/HintVolumes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/HintManagement.h"

namespace {
// Kept out of raycasts and sight lines, so the volumes change nothing but the HUD.
constexpr int kIgnoreRaycastLayer = 2;
const Vector3 kVolumeSize{6, 3, 6};
// The first hint of a match stays while the player looks around and finds the loot.
constexpr float kSpawnHintSeconds = 20.f;
}  // namespace

void BuildHintVolumes(Transform* spawnPoints, GameObject* infoUI, Transform* parent) {
    if (!spawnPoints) return;
    GameObject* group = GameObject::Create("HintVolumes", parent);
    for (int n = 0; n < spawnPoints->childCount(); ++n) {
        GameObject* volume =
            GameObject::Create("Hint (" + std::to_string(n + 1) + ")", group->transform());
        // Filled in while inactive, so the hint finds its text when it wakes.
        volume->SetActive(false);
        volume->layer = kIgnoreRaycastLayer;
        volume->transform()->SetPosition(spawnPoints->GetChild(n)->position() +
                                         Vector3(0, kVolumeSize.y / 2, 0));
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->SetSize(kVolumeSize);
        auto* hint = volume->AddComponent<HintManagement>();
        hint->message = kSpawnHint;
        hint->InfoUI = infoUI;
        hint->Deley = kSpawnHintSeconds;
        volume->SetActive(true);
    }
}
