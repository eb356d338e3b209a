#pragma once
// ItemID: one wardrobe item toggle. Its ID is the item's value n (0 slot default, n >= 1
// item n-1); unlockLevel is the lowest 0-based rank that may choose it. The rank check
// makes the toggle interactable or labels it "LV.-" with the rank the player must reach.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class Toggle;
class Text;

class ItemID : public Behaviour {
    ZF_COMPONENT(ItemID)
  public:
    ItemID() = default;

    Ref<Toggle> t;  // bound at start: the first toggle on this object or its children
    int ID = 0;
    bool Unlocked = false;
    int unlockLevel = 0;
    Ref<Text> level;  // bound at start: the first text on this object or its children

    static constexpr float kDelay = 0.2f;  // seconds of game time before a check or a selection

    void Start() override;
    // Starts the rank check with rank L.
    void setPlayerLevel(int L);
    // Starts the delayed selection.
    void Select();
    bool isOn() const;

    Sequence Lock(int L);
    Sequence pp();
};
