#pragma once
// StartupMsg: a one-time message. Three seconds after its scene starts it shows `msg` unless
// the player chose not to see message `id` again ("msg" + id is 1 in the store).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class StartupMsg : public Behaviour {
    ZF_COMPONENT(StartupMsg)
  public:
    StartupMsg() = default;
    Ref<GameObject> msg;
    int id = 1;

    static constexpr float kDelay = 3.f;  // seconds of game time after the start

    void Start() override;
    // Bound to the message's button: never again for this id (written through at once), and
    // the object this component sits on hides.
    void DontShowAgain();
    // "msg" followed by id in decimal.
    std::string Key() const;

  private:
    Sequence Check();
};
