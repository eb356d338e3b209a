/*
 * Builds a ready-to-run loot scene in one constructor and gives tests the helpers to drive it.
 * Physics and input are installed on the runtime first, then the ground and player are created,
 * then the HUD, and the event subscription comes last. A test drops loot with the item helpers,
 * moves the player, advances frames through the runtime, and then reads the listed rows or the
 * recorded events. The pointers are plain views of objects made during construction, so they are
 * useful only while the scene and its runtime live.
 */
#pragma once
// A small scene for the loot tests: flat ground with its top at y = 0, the player (its
// health and outfit on a child, as on the game's character), the match's HUD with its
// pickup list, and the match events published.
#include <string>
#include <vector>

#include "content/match/MatchHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/loot/AidKit.h"
#include "game/loot/PickableAmmo.h"
#include "game/loot/PickableItem.h"
#include "game/match/MatchEvents.h"
#include "game/player/ClothManager.h"
#include "game/player/PickupListPaths.h"
#include "game/player/PlayerHealthManager.h"

struct LootTestScene {
    Runtime rt;
    InputSystem* input = nullptr;
    GameObject* player = nullptr;
    PlayerHealthManager* health = nullptr;
    ClothManager* outfit = nullptr;
    GameObject* listRoot = nullptr;
    Transform* content = nullptr;
    GameObject* sample = nullptr;
    std::vector<MatchEvent> events;

    LootTestScene() {
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        // One unit high around a centre at y = -0.5, so it spans -1 to 0. A side of 200 reaches
        // 100 each way, which keeps the player's start at z = -50 over the ground.
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

        player = GameObject::Create("Player");
        player->transform()->SetPosition({0, 0, -50});
        GameObject* body = GameObject::Create("Body", player->transform());
        health = body->AddComponent<PlayerHealthManager>();
        outfit = body->AddComponent<ClothManager>();
        // Each piece starts inactive, so one found active later was switched on after
        // construction.
        for (int i = 0; i < 5; ++i)
            outfit->HatsHelmet.push_back(Piece("HatHelmet" + std::to_string(i), body));
        for (int i = 0; i < 3; ++i) outfit->Bags.push_back(Piece("Bag" + std::to_string(i), body));
        BuildList();
        // The listener captures this, so the scene must stay at the address where it was built.
        // Events published earlier in the constructor are not recorded.
        MatchEvents::Subscribe([this](const MatchEvent& e) { events.push_back(e); });
    }

    static GameObject* Piece(const std::string& name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent->transform());
        g->SetActive(false);
        return g;
    }

    // The match's own HUD, for its pickup list.
    void BuildList() {
        // The HUD has to exist before the three lookups below, which fetch its parts once and keep
        // the pointers.
        BuildMatchHud({}, nullptr, {}, nullptr);
        listRoot = PickupListPaths::ListRoot();
        content = PickupListPaths::Content();
        sample = PickupListPaths::ButtonSample();
    }

    template <class T>
    T* Item(Vector3 position) {
        GameObject* g = GameObject::Create("Loot");
        // Placed before the component is added, so the item is never at the origin with its loot
        // component attached.
        g->transform()->SetPosition(position);
        T* item = g->AddComponent<T>();
        item->icon = std::make_shared<Sprite>();
        return item;
    }
    PickableItem* Helmet(Vector3 position, int id, int protection) {
        PickableItem* item = Item<PickableItem>(position);
        // The leading :: is needed because plain Helmet here names this member function.
        item->itemT = ::Helmet;
        item->ItemID = id;
        item->itemHealth = protection;
        return item;
    }
    PickableItem* Bag(Vector3 position, int level) {
        PickableItem* item = Item<PickableItem>(position);
        item->itemT = ::Bag;
        // A bag carries its level in ItemID; itemHealth keeps its default.
        item->ItemID = level;
        return item;
    }

    // The active buttons in the pickup list, in list order (the template is inactive).
    std::vector<GameObject*> Listed() const {
        std::vector<GameObject*> out;
        // activeSelf reads the row's own flag, so rows still count when a parent of the list is
        // switched off.
        for (int i = 0; i < content->childCount(); ++i)
            if (GameObject* g = content->GetChild(i)->gameObject(); g->activeSelf())
                out.push_back(g);
        return out;
    }

    // Invokes the click handler directly, with no pointer input involved. A failed assertion
    // leaves only this function, so the calling test carries on.
    static void Tap(LootPickup* item) {
        ASSERT_TRUE(item->button);
        item->button->GetComponent<Button>()->onClick.Invoke();
    }

    ScriptedInput& script() { return input->scripted(); }
    void PlayerAt(Vector3 p) { player->transform()->SetPosition(p); }
};
