#include "content/menu/MenuCharacter.h"

#include <string>

#include "content/match/Outfit.h"
#include "content/rig/BoxModel.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/player/ClothManager.h"

namespace {
const Color kEyes{0.08f, 0.06f, 0.05f, 1};
// Metres above the head bone: below the brims of the hats and the face pieces' hair.
constexpr float kEyeHeight = 0.075f;
const Color kFaceSkin[] = {{0.85f, 0.68f, 0.55f, 1},
                           {0.62f, 0.44f, 0.3f, 1},
                           {0.42f, 0.28f, 0.18f, 1},
                           {0.93f, 0.78f, 0.66f, 1}};

AnimatorControllerPtr IdleController() {
    auto c = std::make_shared<AnimatorController>("MenuIdle");
    int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle").Length(3).Pose(PoseFamily::Idle);
    return c;
}

// Two eyes on the front of a head box; `unit` scales the sizes into the parent's frame
// (the bare head's box is a scaled unit cube).
void Eyes(Transform* head, Vector3 at, Vector3 unit) {
    const Vector3 size = Vector3(0.03f, 0.025f, 0.01f) / unit;
    const Vector3 apart = Vector3(0.045f, 0, 0) / unit;
    AddBoxModel("LeftEye", head, at - apart, size, MakeColourMaterial("Eyes", kEyes));
    AddBoxModel("RightEye", head, at + apart, size, MakeColourMaterial("Eyes", kEyes));
}

// A face piece hides the bare head, so each one brings a head of its own skin tone.
void AddFaces(ClothManager* cm) {
    for (int i = 1; i < (int)cm->Head.size(); ++i) {
        Transform* piece = cm->Head[i] ? cm->Head[i]->transform() : nullptr;
        if (!piece) continue;
        const MaterialPtr skin = MakeColourMaterial("FaceSkin", kFaceSkin[i % 4]);
        AddBoxModel("Face", piece, {0, 0.1f, 0.01f}, {0.2f, 0.22f, 0.22f}, skin);
        Eyes(piece, {0, kEyeHeight, 0.125f}, Vector3(1));
        if (i == 2)  // a beard
            AddBoxModel("Beard", piece, {0, 0.03f, 0.1f}, {0.19f, 0.07f, 0.05f},
                        MakeColourMaterial("Beard", {0.2f, 0.12f, 0.06f, 1}));
    }
}

}  // namespace

GameObject* BuildMenuCharacter() {
    RigOptions options;
    options.colliders = false;
    options.weaponHolder = false;
    options.controller = IdleController();
    options.outfitColor = {0.3f, 0.32f, 0.36f, 1};
    GameObject* rig = BuildHumanoidRig("PlayerMenu", nullptr, options);
    auto* cm = rig->AddComponent<ClothManager>();
    AddOutfitPieces(rig, cm);
    auto* anim = rig->GetComponent<Animator>();
    Transform* head = anim ? anim->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    if (!head) return rig;
    if (cm->M_Head) {
        Transform* bare = cm->M_Head->transform();
        // The same eyes in the frame of the bare head's box (centre 0.1 m up, a scaled cube).
        Eyes(bare, {0, (kEyeHeight - 0.1f) / bare->localScale().y, 0.52f}, bare->localScale());
    }
    AddFaces(cm);
    return rig;
}
