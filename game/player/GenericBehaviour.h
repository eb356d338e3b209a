#pragma once
// GenericBehaviour: base of the player's behaviours (movement, aiming, shooting, cover,
// health). The player's BasicBehaviour on the same object drives the three overridable
// steps; behaviourCode, the hash of the concrete class name, is the behaviour's identity.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BasicBehaviour;

class GenericBehaviour : public Behaviour {
  public:
    // Hash of the animation float "Speed".
    int speedFloat = 0;
    // The BasicBehaviour on the same object (found in Awake; null when there is none).
    Ref<BasicBehaviour> behaviourManager;
    int behaviourCode = 0;
    // False when this behaviour forbids sprinting while it is subscribed or overriding.
    bool canSprint = true;

    void Awake() override;

    // Called each physics step while this behaviour is the one BasicBehaviour runs.
    virtual void LocalFixedUpdate() {}
    // Called after the frame's updates while this behaviour is the one BasicBehaviour runs.
    virtual void LocalLateUpdate() {}
    // Called on the running behaviour when a first behaviour starts overriding it.
    virtual void OnOverride() {}
    int GetBehaviourCode() const { return behaviourCode; }
    bool AllowSprint() const { return canSprint; }

  protected:
    explicit GenericBehaviour(std::string_view className);
    GenericBehaviour(const GenericBehaviour&) = default;
};
