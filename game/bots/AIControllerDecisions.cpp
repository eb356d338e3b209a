// The decision step: whom to target, what the bot sees, where it faces, how fast it goes.
#include "game/bots/AIController.h"

void AIController::BasicMovement() {
    ++decisionSteps_;
}
