#include "game/match/MapController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/player/PlayerHealthManager.h"

void MapController::Start() {
    if (GameObject* g = GameObject::Find("GameController"))
        game = g->GetComponentInChildren<GameController>();
    if (Camera* cam = Camera::main()) Cam = cam->transform();
    FindPlayer();
}

// The controller finds its player in its own Start, which may run after ours; so the
// player is also looked up on the first steps until it is known.
void MapController::FindPlayer() {
    if (player || !game || !game->player) return;
    player = game->player->transform();
}

void MapController::FixedUpdate() {
    FindPlayer();
    if (center && Cam) center->SetLocalEulerAngles({0, 0, Cam->eulerAngles().y + 180.f});
    if (Map && player) {
        Vector3 p = player->position();
        Map->SetLocalPosition({-p.x, -p.z, 0});
    }
}

RectTransform* MapController::getNewDot() {
    if (!EnemyDot) return nullptr;
    Transform* parent = EnemyDot->parent();
    GameObject* dot = Instantiate(EnemyDot->gameObject(), parent);
    dot->SetActive(true);
    return ComponentCast<RectTransform>(dot->transform());
}

void MapController::SetSize(float v) {
    if (!MainGroup) return;
    Vector3 s = MainGroup->localScale();
    if ((v > 0 && s.x <= 1.3f) || (v < 0 && s.x > 0.5f))
        MainGroup->SetLocalScale({s.x + v, s.y + v, s.z});
}
