#pragma once
// FollowBone: keeps an outfit part on a bone that is not its parent (the second shoe, the
// trouser legs), so that one outfit piece can be switched as one object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FollowBone : public Behaviour {
    ZF_COMPONENT(FollowBone)
  public:
    FollowBone() = default;
    Ref<Transform> bone;
    Vector3 offset{0};  // in the bone's frame

    void LateUpdate() override {
        // Only when the bone moved: sleeping characters cost nothing.
        if (!bone) return;
        const uint64_t version = bone->worldVersion();  // a walk to the root: read once
        if (version == seenVersion_) return;
        seenVersion_ = version;
        transform()->SetPositionAndRotation(bone->TransformPoint(offset), bone->rotation());
    }

  private:
    uint64_t seenVersion_ = 0;
};
