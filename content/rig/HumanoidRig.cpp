/*
 * Builds a character as a tree of bone objects from one table of joints, then gives it an animator
 * and a procedural pose driver. The table spells out the middle and the left side and gets the
 * right side by mirroring. The build walks it once, making a bone with its box and collider per
 * row, then hangs the slots on the finished bones and binds the bones to the animator. The
 * material getters go the other way, from a bone bound in the animator to the mesh that draws it.
 */
#include "content/rig/HumanoidRig.h"

#include <vector>

#include "content/rig/BoxModel.h"
#include "content/rig/HumanoidPoseDriver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderers.h"

namespace {
using B = HumanBodyBones;

// Which of the rig's two materials draws the box. None draws no box, as for the shoulders and
// toes, whose box size is zero.
enum class Part { Outfit, Skin, None };
// Neck, shoulders, hands, feet and toes use None, so they carry no collider of their own.
enum class Hit { Box, Capsule, None };

// One bone of the 1.8 m skeleton: its parent, rest offset from the parent, and the
// box that draws it (and the collider that is hit), both in the bone's frame.
struct BoneLayout {
    B bone;
    B parent;  // LastBone: the rig root
    // In metres at full size, from the parent's joint. Down a leg they add up to the ankle height,
    // 0.95 - 0.04 - 0.42 - 0.41 = 0.08, and the foot box, centred 0.04 lower and 0.08 high, ends
    // at 0.
    Vector3 offset;
    Vector3 boxCenter;
    Vector3 boxSize;
    Part part;
    Hit hit;
};

// Left side at -X; right bones mirror the left ones.
const std::vector<BoneLayout>& Skeleton() {
    // Built on the first call and shared by later ones. A parent's row must stay ahead of its
    // children's, because the build looks each parent up among the bones it has already made.
    static const std::vector<BoneLayout> layouts = [] {
        std::vector<BoneLayout> s = {
            {B::Hips,
             B::LastBone,
             {0, 0.95f, 0},
             {0, 0, 0},
             {0.32f, 0.18f, 0.2f},
             Part::Outfit,
             Hit::Box},
            {B::Spine,
             B::Hips,
             {0, 0.12f, 0},
             {0, 0.1f, 0},
             {0.3f, 0.2f, 0.18f},
             Part::Outfit,
             Hit::Box},
            {B::Chest,
             B::Spine,
             {0, 0.2f, 0},
             {0, 0.12f, 0},
             {0.36f, 0.26f, 0.22f},
             Part::Outfit,
             Hit::Box},
            {B::Neck,
             B::Chest,
             {0, 0.23f, 0},
             {0, 0.05f, 0},
             {0.08f, 0.1f, 0.08f},
             Part::Skin,
             Hit::None},
            {B::Head,
             B::Neck,
             {0, 0.1f, 0},
             {0, 0.1f, 0.01f},
             {0.2f, 0.22f, 0.22f},
             Part::Skin,
             Hit::Box},
            {B::LeftShoulder,
             B::Chest,
             {-0.06f, 0.19f, 0},
             {0, 0, 0},
             {0, 0, 0},
             Part::None,
             Hit::None},
            {B::LeftUpperArm,
             B::LeftShoulder,
             {-0.13f, 0, 0},
             {0, -0.145f, 0},
             {0.09f, 0.29f, 0.09f},
             Part::Outfit,
             Hit::Capsule},
            {B::LeftLowerArm,
             B::LeftUpperArm,
             {0, -0.29f, 0},
             {0, -0.13f, 0},
             {0.08f, 0.26f, 0.08f},
             Part::Outfit,
             Hit::Capsule},
            {B::LeftHand,
             B::LeftLowerArm,
             {0, -0.26f, 0},
             {0, -0.05f, 0},
             {0.06f, 0.1f, 0.09f},
             Part::Skin,
             Hit::None},
            {B::LeftUpperLeg,
             B::Hips,
             {-0.1f, -0.04f, 0},
             {0, -0.21f, 0},
             {0.14f, 0.42f, 0.14f},
             Part::Outfit,
             Hit::Capsule},
            {B::LeftLowerLeg,
             B::LeftUpperLeg,
             {0, -0.42f, 0},
             {0, -0.2f, 0},
             {0.11f, 0.41f, 0.11f},
             Part::Outfit,
             Hit::Capsule},
            {B::LeftFoot,
             B::LeftLowerLeg,
             {0, -0.41f, 0},
             {0, -0.04f, 0.05f},
             {0.1f, 0.08f, 0.24f},
             Part::Outfit,
             Hit::None},
            {B::LeftToes,
             B::LeftFoot,
             {0, -0.06f, 0.13f},
             {0, 0, 0},
             {0, 0, 0},
             Part::None,
             Hit::None},
        };
        // Gives a left bone's right counterpart and returns other bones unchanged, which is how
        // the loop below tells the middle bones apart. A new left bone needs a case here, or it
        // gets no right twin.
        auto mirror = [](B b) {
            switch (b) {
                case B::LeftShoulder:
                    return B::RightShoulder;
                case B::LeftUpperArm:
                    return B::RightUpperArm;
                case B::LeftLowerArm:
                    return B::RightLowerArm;
                case B::LeftHand:
                    return B::RightHand;
                case B::LeftUpperLeg:
                    return B::RightUpperLeg;
                case B::LeftLowerLeg:
                    return B::RightLowerLeg;
                case B::LeftFoot:
                    return B::RightFoot;
                case B::LeftToes:
                    return B::RightToes;
                default:
                    return b;
            }
        };
        // Taken before the loop because push_back grows s: only the 13 rows above are visited, and
        // the 8 left ones among them bring the table to 21.
        size_t n = s.size();
        for (size_t i = 0; i < n; ++i) {
            BoneLayout r = s[i];
            if (mirror(r.bone) == r.bone) continue;
            r.bone = mirror(r.bone);
            // A middle parent stays itself: the right shoulder still hangs from Chest, while the
            // right upper arm moves to RightShoulder. Copies are appended in the left side's
            // order, so right parents also precede their children.
            r.parent = mirror(r.parent);
            // Only x changes sign, so the left upper arm's -0.13 becomes 0.13.
            r.offset.x = -r.offset.x;
            r.boxCenter.x = -r.boxCenter.x;
            s.push_back(r);
        }
        return s;
    }();
    return layouts;
}

void AddMesh(Transform* bone, const BoneLayout& layout, const MaterialPtr& mat, float scale) {
    // The scale goes into the box's centre and size, since the build sets no scale on the bones
    // themselves.
    AddBoxModel(std::string(HumanBoneName(layout.bone)) + "Mesh", bone, layout.boxCenter * scale,
                layout.boxSize * scale, mat);
}

void AddCollider(GameObject* bone, const BoneLayout& layout, float scale) {
    if (layout.hit == Hit::Box) {
        auto* c = bone->AddComponent<BoxCollider>();
        c->SetCenter(layout.boxCenter * scale);
        c->SetSize(layout.boxSize * scale);
    } else if (layout.hit == Hit::Capsule) {
        auto* c = bone->AddComponent<CapsuleCollider>();
        c->SetCenter(layout.boxCenter * scale);
        // The wider cross-section side sets the radius: an upper leg of 0.14 by 0.42 by 0.14 gets
        // radius 0.07 and height 0.42 at scale 1.
        float radius = 0.5f * std::max(layout.boxSize.x, layout.boxSize.z) * scale;
        c->SetRadius(radius);
        // Not shorter than its own diameter, the least a capsule with two round ends can measure.
        c->SetHeight(std::max(layout.boxSize.y * scale, 2.f * radius));
        c->SetDirection(1);
    }
}

GameObject* AddSlot(const char* name, Transform* parent, const Vector3& local) {
    GameObject* g = GameObject::Create(name, parent);
    // The slot takes its bone's layer, so it follows options.boneLayer too.
    g->layer = parent->gameObject()->layer;
    g->transform()->SetLocalPosition(local);
    return g;
}
}  // namespace

GameObject* BuildHumanoidRig(std::string name, Transform* parent, const RigOptions& options) {
    Runtime& rt = Runtime::current();
    // Paired with EndConstruction at the end; an early return added between the two would skip
    // that call.
    rt.BeginConstruction();
    // Heights of 0.1 m or less, negative ones included, fall back to full size. A height of 0.9
    // gives 0.5, which puts the hips at 0.475.
    float scale = options.height > 0.1f ? options.height / 1.8f : 1.f;
    GameObject* root = GameObject::Create(std::move(name), parent);
    MaterialPtr outfit = MakeColourMaterial("Outfit", options.outfitColor);
    MaterialPtr skin = MakeColourMaterial("Skin", options.skinColor);

    // Indexed by bone number and null until a bone is made; numbers the skeleton does not use stay
    // null and are skipped when binding.
    Transform* bones[kHumanBoneCount] = {};
    for (const BoneLayout& layout : Skeleton()) {
        // LastBone stands for the root and must be tested first, as no bone is stored under it.
        Transform* up =
            layout.parent == B::LastBone ? root->transform() : bones[(int)layout.parent];
        GameObject* g = GameObject::Create(std::string(HumanBoneName(layout.bone)), up);
        if (options.boneLayer >= 0) g->layer = options.boneLayer;
        g->transform()->SetLocalPosition(layout.offset * scale);
        bones[(int)layout.bone] = g->transform();
        if (options.meshes && layout.part != Part::None)
            AddMesh(g->transform(), layout, layout.part == Part::Skin ? skin : outfit, scale);
        if (options.colliders) AddCollider(g, layout, scale);
    }
    // Slots need their bones, so they come after the loop. Their offsets scale with the rig, but
    // no scale is set on the slots themselves.
    if (options.weaponHolder)
        AddSlot("WeaponHolder", bones[(int)B::RightHand], Vector3(0, -0.08f, 0.02f) * scale);
    if (options.outfitSlots) {
        AddSlot("HelmetSlot", bones[(int)B::Head], Vector3(0, 0.2f, 0.01f) * scale);
        AddSlot("BagSlot", bones[(int)B::Chest], Vector3(0, 0.1f, -0.15f) * scale);
    }

    auto* animator = root->AddComponent<Animator>();
    animator->runtimeAnimatorController = options.controller;
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (bones[b]) animator->SetBoneTransform((B)b, bones[b]);
    root->AddComponent<HumanoidPoseDriver>();
    rt.EndConstruction();
    return root;
}

namespace {
// Finds the material through the animator's bone binding. A null rig, one without an animator, an
// unbound bone or a bone with no mesh renderer gives null.
MaterialPtr PartMaterial(GameObject* rig, B bone) {
    auto* animator = rig ? rig->GetComponent<Animator>() : nullptr;
    Transform* t = animator ? animator->GetBoneTransform(bone) : nullptr;
    if (!t) return nullptr;
    auto* r = t->gameObject()->GetComponentInChildren<MeshRenderer>(true);
    return r ? r->sharedMaterial : nullptr;
}
}  // namespace

MaterialPtr RigOutfitMaterial(GameObject* rig) {
    // The chest can stand for the whole outfit because all Outfit parts were given the same
    // material.
    return PartMaterial(rig, B::Chest);
}
MaterialPtr RigSkinMaterial(GameObject* rig) {
    return PartMaterial(rig, B::Head);
}
