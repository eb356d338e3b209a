#pragma once
// KillFEED: one row of the kill feed (killer, weapon icon, victim). A row destroys itself
// 4 s of real time after its first frame, so rows also expire while the match is paused.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/MatchEvents.h"

class Sprite;
class Text;
class Image;

class KillFEED : public Behaviour {
    ZF_COMPONENT(KillFEED)
  public:
    KillFEED() = default;
    // Weapon icons by weapon id.
    std::vector<std::shared_ptr<Sprite>> GunSprite;
    std::shared_ptr<Sprite> ZoneICON;
    Ref<Text> name1, name2;
    Ref<Image> Gun;

    void Start() override;
    // Fills the row; id 100 shows the zone icon, others index GunSprite.
    void set(const std::string& N1, int id, const std::string& N2);

  private:
    Sequence deleteThis();
};
