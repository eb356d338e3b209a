#pragma once
// GenericBehaviour: base of the player's behaviours. BasicBehaviour (on the same object)
// drives the three overridable steps; behaviourCode identifies the concrete class.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

class BasicBehaviour;

class GenericBehaviour : public Behaviour {
  public:
    int speedFloat = StringToHash("Speed");
    BasicBehaviour* behaviourManager = nullptr;
    int behaviourCode = 0;
    bool canSprint = true;

    virtual void LocalFixedUpdate() {}
    virtual void LocalLateUpdate() {}
    virtual void OnOverride() {}
    int GetBehaviourCode() const { return behaviourCode; }
    bool AllowSprint() const { return canSprint; }

  protected:
    explicit GenericBehaviour(std::string_view className)
        : behaviourCode(StringToHash(className)) {}
};
