#pragma once
// PickupKey: the "Pickup" control (F on the keyboard) taps the first button of the HUD's
// pickup list, the item that came into range first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

class PickupKey : public Behaviour {
    ZF_COMPONENT(PickupKey)
  public:
    PickupKey() = default;
    Ref<Transform> ItemView;  // the list's "Content"; found by path when unset

    void Update() override;
    // Taps the first active button under ItemView; false when the list is empty.
    bool TakeFirst();
};
