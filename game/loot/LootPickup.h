#pragma once
// LootPickup: the life every loot item on the ground shares. It finds the HUD's pickup list,
// sinks until a ray finds the ground under it, lists a button with its icon while the player
// stands within 2 units, and when the button is tapped gives itself to the player (Give),
// plays its grab sound and leaves the world. It is never taken by walking over it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClothManager;
class GameObject;
class PlayerHealthManager;
class Sprite;
class Transform;

class LootPickup : public Behaviour {
  public:
    AudioClipPtr grabSound;  // optional
    Ref<GameObject> PickViewRoot, ButtomSample;
    std::shared_ptr<Sprite> icon;
    Ref<GameObject> button;
    Ref<Transform> ItemView;
    Ref<Transform> player;
    bool ground = false;
    bool show = false;

    static constexpr float kListDistance = 2.f;
    static constexpr float kGroundRayLift = 1.f;
    static constexpr float kGroundRayLength = 10.f;
    static constexpr float kSinkPerFrame = 0.05f;  // not scaled by frame time
    static constexpr float kGrabVolume = 1.f;

    void Start() override;
    void Update() override;
    // An item removed from the world by other means takes its button with it.
    void OnDestroy() override;
    // The list button's click: gives the item to the player and destroys the item.
    void OnClick();
    // Removes the item's button from the list, hiding the list with its last button.
    void Delete();

  protected:
    LootPickup() = default;
    // Height above the ground point at which the item rests.
    virtual float RestHeight() const { return 0.f; }
    // Whether the item finds the player even while the list is still missing.
    virtual bool FindsPlayerWithoutList() const { return true; }
    // The list's "Content" object under `listRoot`.
    virtual Transform* FindItemView(GameObject* listRoot) const;
    // Hands the item to the player; either may be null. Publishes what was taken.
    virtual void Give(PlayerHealthManager* health, ClothManager* outfit) = 0;

  private:
    void Settle();
    void UpdateListing(float distanceToPlayer);
    bool taken_ = false;
};
