/*
 * Hashes the "Speed" parameter and the given class name on construction, then finds the
 * BasicBehaviour in Awake unless one is already set.
 */
#include "game/player/GenericBehaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/player/BasicBehaviour.h"

GenericBehaviour::GenericBehaviour(std::string_view className)
    : speedFloat(StringToHash("Speed")), behaviourCode(StringToHash(className)) {}

void GenericBehaviour::Awake() {
    if (!behaviourManager) behaviourManager = GetComponent<BasicBehaviour>();
}
