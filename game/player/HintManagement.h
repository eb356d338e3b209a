#pragma once
// HintManagement: a trigger volume that shows a hint text when the player walks into it,
// for Deley seconds of real time, then switches itself off so each hint shows once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Collider;
class GameObject;
class Text;

class HintManagement : public Behaviour {
    ZF_COMPONENT(HintManagement)
  public:
    HintManagement() = default;
    std::string message;
    Ref<GameObject> InfoUI;    // holds the hint text; hidden between hints
    Ref<GameObject> otherObj;  // optional, shown with the hint
    Ref<GameObject> player;
    Ref<Text> txt;
    bool show = false;
    float Deley = 6.f;  // seconds of real time, unaffected by pause

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

  private:
    void FindReferences();
    bool IsPlayer(const Collider* other) const;
    void PlayerInside();
    Sequence Close();
};
