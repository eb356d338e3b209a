/*
 * Finds the controller and the player once at start, then builds its text from the controller's
 * current bot list on each refresh. Update() handles the toggle before the refresh, and formats
 * nothing while the text is hidden.
 */
#include "game/bots/BotDebugOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Text.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"

void BotDebugOverlay::Start() {
    if (GameObject* g = GameObject::Find("GameController"))
        game_ = g->GetComponentInChildren<GameController>();
    if (GameObject* p = GameObject::Find("Player")) player_ = p->transform();
}

void BotDebugOverlay::Update() {
    // Without controls (a scene under test) there is nothing to toggle it with.
    if (!text || !Runtime::current().GetSystem<InputSystem>()) return;
    GameObject* shown = text->gameObject();
    if (VirtualInput::GetButtonDown("Debug")) shown->SetActive(!shown->activeSelf());
    if (shown->activeSelf() && Time::frameCount() % kRefreshFrames == 0) text->text = Lines();
}

std::string BotDebugOverlay::Lines() const {
    if (!game_) return "";
    // Without a player the distances are measured from the world origin.
    const Vector3 from = player_ ? player_->position() : Vector3(0);
    std::vector<std::pair<float, const AIController*>> bots;
    for (const Ref<AIController>& b : game_->enemy)
        if (b) bots.push_back({Vec3::Distance(from, b->transform()->position()), b.get()});
    // Compares distance alone. All bots are sorted before the cut, so distances of 40, 12, 30, 7
    // and 22 show 7, 12 and 22.
    std::sort(bots.begin(), bots.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (size_t i = 0; i < bots.size() && i < (size_t)kBotsShown; ++i) {
        if (i) out += '\n';
        out += fmt::format("{:.0f} m  {}", bots[i].first, bots[i].second->DebugLine());
    }
    return out;
}
