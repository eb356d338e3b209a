/*
 * Constructing a WeaponTestScene builds a whole playable corner in one go: a runtime on a
 * simulated clock, the physics and particle systems, then ground, player and HUD. Tests add
 * weapons with Weapon, move the player with PlayerAt, step rt themselves and read the outcome from
 * the inventory's taken list or from ListedButtons. Nothing here runs a frame, so a test can still
 * change fields before the components start. The weapon panel is also published through the static
 * GameController::wepaonsUI, which each new scene overwrites.
 */
#pragma once
// A small scene for the weapon tests: flat ground with its top at y = 0, the player with a
// weapon inventory that records what it is handed, the HUD's pickup list and weapon panel
// at the paths the game uses, and weapon objects built like the game's templates.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/particles/ParticleSystemsUpdater.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/GameController.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/WeaponInventory.h"
#include "game/player/WeaponUIManager.h"

class RecordingInventory : public WeaponInventory {
    ZF_COMPONENT(RecordingInventory)
  public:
    RecordingInventory() : WeaponInventory("RecordingInventory") {}
    // Kept in the order of the calls, and a weapon handed over twice appears twice. The override
    // does not call the base AddWeapon, so none of the real inventory's own handling runs.
    std::vector<Ref<InteractiveWeapon>> taken;
    void AddWeapon(InteractiveWeapon* w) override { taken.push_back(w); }
};

struct WeaponTestScene {
    static constexpr int kPips = 32;
    // Declared before the pointers below, which are plain views of objects living in this runtime
    // and own nothing.
    Runtime rt;
    GameObject* player = nullptr;
    RecordingInventory* inventory = nullptr;
    GameObject* listRoot = nullptr;
    Transform* content = nullptr;
    GameObject* sample = nullptr;
    WeaponUIManager* panel = nullptr;

    // Static because it supplies the argument for rt while the scene itself is still being
    // constructed.
    static RuntimeOptions AtFrameRate(double fps) {
        RuntimeOptions o;
        o.clock = std::make_unique<SimulatedClock>(fps);
        return o;
    }

    explicit WeaponTestScene(double fps = 60) : rt(AtFrameRate(fps)) {
        PhysicsSystem::Install(rt);
        ParticleSystemsUpdater::Install(rt);  // the muzzle flash of every weapon
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so it spans y from -1 to 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

        player = GameObject::Create("Player");
        player->transform()->SetPosition({0, 0, -50});
        inventory = player->AddComponent<RecordingInventory>();
        GameObject::Create("ScreenHUD");
        BuildHud();
    }

    static GameObject* UiNode(const std::string& name, Transform* parent) {
        return GameObject::CreateWith<RectTransform>(name, parent);
    }

    void BuildHud() {
        GameObject* rig = GameObject::Create("CF2-FPP-Rig");
        GameObject* canvas = UiNode("CF2-Canvas", rig->transform());
        listRoot = UiNode("PickUP-Items-List", canvas->transform());
        GameObject* viewport = UiNode("Viewport", listRoot->transform());
        content = UiNode("Content", viewport->transform())->transform();
        sample = UiNode("ButtonSample", content);
        sample->AddComponent<Image>();
        sample->AddComponent<Button>();
        sample->transform()->SetLocalScale({0.5f, 0.5f, 1});
        sample->SetActive(false);
        // Hiding the list does not alter activeSelf of the buttons in it, so ListedButtons counts
        // them whether or not the list is shown.
        listRoot->SetActive(false);

        GameObject* p = UiNode("WeaponPanel", canvas->transform());
        UiNode("Weapon", p->transform())->AddComponent<Image>();
        GameObject* data = UiNode("Data", p->transform());
        GameObject* mag = UiNode("Mag", data->transform());
        // Created in index order, so child i of "Mag" is "Pip" i. A default magazine of 30 leaves
        // two of the 32 over.
        for (int i = 0; i < kPips; ++i)
            UiNode("Pip" + std::to_string(i), mag->transform())->AddComponent<Image>();
        UiNode("Label", data->transform())->AddComponent<Text>();
        // Added last, when the image, pips and label below it already exist.
        panel = p->AddComponent<WeaponUIManager>();
        GameController::wepaonsUI = panel;
    }

    // A weapon at `position`: a box collider on the child "Body" and the child "muzzle".
    InteractiveWeapon* Weapon(Vector3 position, int mag = 30, int reserve = 90,
                              const std::string& label = "Rifle") {
        GameObject* g = GameObject::Create("Weapon");
        g->transform()->SetPosition(position);
        auto* w = g->AddComponent<InteractiveWeapon>();
        w->label = label;
        w->mag = mag;
        w->totalBullets = reserve;
        // Icon and sprite share one object, but each weapon gets a fresh one, so comparing
        // pointers tells weapons apart.
        w->icon = w->sprite = std::make_shared<Sprite>();
        GameObject* body = GameObject::Create("Body", g->transform());
        body->AddComponent<BoxCollider>()->size = {0.08f, 0.16f, 0.8f};
        GameObject::Create("muzzle", g->transform());
        return w;
    }

    // The active buttons in the pickup list (the template is inactive).
    int ListedButtons() const {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->activeSelf()) ++n;
        return n;
    }

    void PlayerAt(Vector3 p) { player->transform()->SetPosition(p); }
};
