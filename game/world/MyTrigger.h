#pragma once
// MyTrigger: a trigger volume that tells another object when something enters it: the
// message "TriggerEvent" goes to GM with this object's name as its text. Without GM, or
// when nothing on GM takes the message, nothing happens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

class MyTrigger : public Behaviour {
    ZF_COMPONENT(MyTrigger)
  public:
    MyTrigger() = default;
    Ref<GameObject> GM;

    void OnTriggerEnter(Collider* other) override;
    // Kept for the scenes that call it; does nothing.
    void Desable();
};
