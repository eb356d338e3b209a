#pragma once
// PlayerHealthManager: the player's health, helmet protection, aid kits and ammunition
// stock. The match reads Health to detect the loss; damage, healing and refills come with
// the player's health behaviour.
#include <string>

#include "engine/core/Math.h"
#include "game/player/GenericBehaviour.h"

class GameObject;

class PlayerHealthManager : public GenericBehaviour {
    ZF_COMPONENT(PlayerHealthManager)
  public:
    PlayerHealthManager() : GenericBehaviour("PlayerHealthManager") {}
    // Alive while 0 or more.
    float Health = 100.f;
    float ExtraHelth = 0.f;
    int AidKitPower = 90;
    bool KILLED = false;
    int Aidkits = 0;
    int Ammo_9 = 0, Ammo_45 = 0, Ammo_556 = 0, Ammo_762 = 0, Ammo_12Guage = 0;
    bool TestMode = false;
    std::string KillerName;
    int Killer_WEPAON_ID = 0;
};
