/*
 * Passes a trigger entry on to GM as a message carrying this object's name, whichever collider
 * came in.
 */
#include "game/world/MyTrigger.h"

#include "engine/core/GameObject.h"

void MyTrigger::OnTriggerEnter(Collider* /*other*/) {
    if (!GM) return;
    MessageArg arg;
    arg.stringValue = name();
    GM->SendMessage("TriggerEvent", arg);
}

void MyTrigger::Desable() {}
