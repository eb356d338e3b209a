#pragma once
// AdLockBadge: on a wardrobe item that is opened by a rewarded video, shows the item's "AD"
// badge while its unlock key is unset, and hides it for good once the video unlocked it (in
// the same menu visit) or in the premium edition.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdLockBadge : public Behaviour {
    ZF_COMPONENT(AdLockBadge)
  public:
    AdLockBadge() = default;
    Ref<GameObject> badge;
    std::string key;  // the item's unlock key in the preferences store

    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();
};
