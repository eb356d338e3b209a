/*
 * Builds the box-model clothing of a humanoid rig and registers it with a ClothManager.
 * AddOutfitPieces resolves seven bones through the rig's Animator, then creates the pieces as
 * inactive objects under a bone or slot and appends them to the matching list. A piece that spans
 * several bones has a single root object, with Follower parts tied to the other bones, so
 * switching the root shows or hides the whole piece. A piece is identified by its list position,
 * so the colour tables, the counts in Outfit and the order of the loops must stay in step.
 */
#include "content/match/Outfit.h"

#include <string>

#include "content/match/FollowBone.h"
#include "content/rig/BoxModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/ClothManager.h"

namespace {
// The colour tables are indexed by the loop counters below, so a table needs at least as many
// entries as its count: six here for kJackets = 6. Raising a count without adding a colour would
// read past the end of the array.
const Color kJacketColours[] = {{0.2f, 0.25f, 0.5f}, {0.55f, 0.1f, 0.1f}, {0.25f, 0.4f, 0.2f},
                                {0.1f, 0.1f, 0.1f},  {0.8f, 0.8f, 0.75f}, {0.7f, 0.45f, 0.1f}};
const Color kPantsColours[] = {{0.15f, 0.2f, 0.35f},
                               {0.3f, 0.3f, 0.25f},
                               {0.1f, 0.1f, 0.1f},
                               {0.45f, 0.35f, 0.2f},
                               {0.3f, 0.4f, 0.3f}};
const Color kShoeColours[] = {
    {0.1f, 0.08f, 0.05f}, {0.9f, 0.9f, 0.9f}, {0.4f, 0.25f, 0.1f}, {0.6f, 0.1f, 0.1f}};
const Color kHairColours[] = {
    {0.2f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.05f}, {0.75f, 0.6f, 0.3f}, {0.5f, 0.2f, 0.1f}};
// Helmets and hats have separate tables but share one list; their 3 + 4 entries together make up
// kHatsHelmets = 7.
const Color kHelmetColours[] = {{0.45f, 0.5f, 0.35f}, {0.3f, 0.35f, 0.25f}, {0.15f, 0.18f, 0.12f}};
const Color kHatColours[] = {
    {0.6f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.4f}, {0.8f, 0.7f, 0.4f}, {0.2f, 0.2f, 0.2f}};
const Color kMaskColours[] = {{0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}};
const Color kBagColours[] = {{0.4f, 0.35f, 0.2f}, {0.3f, 0.3f, 0.25f}, {0.2f, 0.22f, 0.18f}};

// A piece: an inactive object on its bone, holding one or more box models.
GameObject* Piece(const std::string& name, Transform* bone) {
    GameObject* g = GameObject::Create(name, bone);
    g->layer = bone->gameObject()->layer;
    g->SetActive(false);
    return g;
}

// A model of the piece that follows another bone.
void Follower(GameObject* piece, const std::string& name, Transform* bone, Vector3 center,
              Vector3 size, const MaterialPtr& mat) {
    // The holder is a child of the piece, not of the bone it follows, so it is hidden and shown
    // along with the piece; FollowBone is given the bone to track.
    GameObject* holder = GameObject::Create(name, piece->transform());
    holder->layer = piece->layer;
    auto* f = holder->AddComponent<FollowBone>();
    f->bone = bone;
    AddBoxModel("Model", holder->transform(), center, size, mat);
}

// Looks for a child named after the bone's object plus "Mesh", so a bone object called "Hips"
// needs a child "HipsMesh". A null bone or a missing child gives an empty Ref instead of failing.
Ref<GameObject> MeshOf(Transform* bone) {
    if (!bone) return {};
    Transform* t = bone->Find(bone->gameObject()->name + "Mesh");
    return t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
}
const Color kHairStyleColours[] = {{0.1f, 0.08f, 0.06f, 1},
                                   {0.85f, 0.7f, 0.35f, 1},
                                   {0.55f, 0.18f, 0.08f, 1},
                                   {0.2f, 0.3f, 0.7f, 1}};

// Hair styles on the helmet slot (the hats' frame), appended to HatsHelmet after the hats.
void AddHairStyles(Transform* slot, ClothManager* cm) {
    for (int i = 0; i < Outfit::kHairStyles; ++i) {
        GameObject* p = GameObject::Create("Hair (" + std::to_string(i) + ")", slot);
        p->layer = slot->gameObject()->layer;
        const MaterialPtr m = MakeColourMaterial("HairStyle", kHairStyleColours[i]);
        // The default case serves index 3 and would also catch further styles, so raising
        // kHairStyles needs a new case here as well as a new colour.
        switch (i) {
            case 0:  // short crop
                AddBoxModel("Top", p->transform(), {0, -0.01f, -0.01f}, {0.22f, 0.06f, 0.24f}, m);
                break;
            case 1:  // long, down the back
                AddBoxModel("Top", p->transform(), {0, -0.01f, -0.01f}, {0.22f, 0.06f, 0.24f}, m);
                AddBoxModel("Back", p->transform(), {0, -0.14f, -0.12f}, {0.22f, 0.26f, 0.05f}, m);
                break;
            case 2:  // crest
                AddBoxModel("Crest", p->transform(), {0, 0.03f, -0.01f}, {0.06f, 0.1f, 0.25f}, m);
                AddBoxModel("Sides", p->transform(), {0, -0.02f, -0.02f}, {0.21f, 0.03f, 0.22f}, m);
                break;
            default:  // bun
                AddBoxModel("Top", p->transform(), {0, -0.01f, -0.01f}, {0.22f, 0.05f, 0.24f}, m);
                AddBoxModel("Bun", p->transform(), {0, 0.0f, -0.15f}, {0.09f, 0.09f, 0.08f}, m);
                break;
        }
        // These objects are made without Piece, so the layer copy and the switch-off are repeated
        // by hand. Without this line all four styles would start out visible.
        p->SetActive(false);
        // Style i lands at kFirstHairStyle + i, so the crest (i = 2) is entry 7 + 2 = 9. That
        // holds only if the seven helmets and hats were pushed before.
        cm->HatsHelmet.push_back(p);
    }
}
}  // namespace

// Expects the lists of cm to be empty: pieces are appended without clearing, so a second call
// would add duplicates behind the first set. If the Animator or one of the seven bones is missing,
// it returns before creating anything and leaves cm untouched.
void AddOutfitPieces(GameObject* rig, ClothManager* cm) {
    auto* anim = rig->GetComponent<Animator>();
    if (!anim) return;
    auto bone = [&](HumanBodyBones b) { return anim->GetBoneTransform(b); };
    Transform* head = bone(HumanBodyBones::Head);
    Transform* chest = bone(HumanBodyBones::Chest);
    Transform* hips = bone(HumanBodyBones::Hips);
    Transform* lThigh = bone(HumanBodyBones::LeftUpperLeg);
    Transform* rThigh = bone(HumanBodyBones::RightUpperLeg);
    Transform* lFoot = bone(HumanBodyBones::LeftFoot);
    Transform* rFoot = bone(HumanBodyBones::RightFoot);
    if (!head || !chest || !hips || !lThigh || !rThigh || !lFoot || !rFoot) return;
    Transform* helmetSlot = head->Find("HelmetSlot");
    Transform* bagSlot = chest->Find("BagSlot");
    // A rig without the slots still gets its headgear and bags, but their offsets are then
    // measured from the head or chest bone itself.
    if (!helmetSlot) helmetSlot = head;
    if (!bagSlot) bagSlot = chest;

    for (int i = 0; i < Outfit::kHeads; ++i) {
        GameObject* p = Piece("Head (" + std::to_string(i) + ")", head);
        AddBoxModel("Hair", p->transform(), {0, 0.13f, -0.01f}, {0.21f, 0.07f, 0.23f},
                    MakeColourMaterial("Hair", kHairColours[i]));
        cm->Head.push_back(p);
    }
    for (int i = 0; i < Outfit::kJackets; ++i) {
        GameObject* p = Piece("Jacket (" + std::to_string(i) + ")", chest);
        AddBoxModel("Body", p->transform(), {0, 0.08f, 0}, {0.42f, 0.36f, 0.26f},
                    MakeColourMaterial("Jacket", kJacketColours[i]));
        cm->Jackets.push_back(p);
    }
    for (int i = 0; i < Outfit::kPants; ++i) {
        GameObject* p = Piece("Pant (" + std::to_string(i) + ")", hips);
        MaterialPtr m = MakeColourMaterial("Pant", kPantsColours[i]);
        AddBoxModel("Seat", p->transform(), {0, 0, 0}, {0.36f, 0.16f, 0.24f}, m);
        // The leg box is 0.46 long and centred 0.22 below the thigh bone, so it runs from 0.01
        // above the joint to 0.45 below it and overlaps the seat.
        Follower(p, "LeftLeg", lThigh, {0, -0.22f, 0}, {0.17f, 0.46f, 0.17f}, m);
        Follower(p, "RightLeg", rThigh, {0, -0.22f, 0}, {0.17f, 0.46f, 0.17f}, m);
        cm->Pants.push_back(p);
    }
    for (int i = 0; i < Outfit::kShoes; ++i) {
        // The pair is one list entry: the left shoe hangs on the piece's own bone and the right
        // one follows the other foot.
        GameObject* p = Piece("Shoes (" + std::to_string(i) + ")", lFoot);
        MaterialPtr m = MakeColourMaterial("Shoe", kShoeColours[i]);
        AddBoxModel("Left", p->transform(), {0, -0.02f, 0.05f}, {0.12f, 0.1f, 0.28f}, m);
        Follower(p, "Right", rFoot, {0, -0.02f, 0.05f}, {0.12f, 0.1f, 0.28f}, m);
        cm->Shoes.push_back(p);
    }
    for (int i = 0; i < Outfit::kHatsHelmets; ++i) {
        const bool helmet = i < 3;
        GameObject* p =
            Piece((helmet ? "Helmet (" : "Hat (") + std::to_string(i) + ")", helmetSlot);
        if (helmet) {
            // The shell widens by 0.01 per level, giving widths of 0.26, 0.27 and 0.28.
            AddBoxModel("Shell", p->transform(), {0, -0.04f, 0},
                        {0.26f + 0.01f * i, 0.14f, 0.28f + 0.01f * i},
                        MakeColourMaterial("Helmet", kHelmetColours[i]));
        } else {
            // Hats start at list index 3, so subtracting 3 maps 3..6 onto colour entries 0..3.
            MaterialPtr m = MakeColourMaterial("Hat", kHatColours[i - 3]);
            AddBoxModel("Crown", p->transform(), {0, -0.05f, 0}, {0.23f, 0.1f, 0.25f}, m);
            AddBoxModel("Brim", p->transform(), {0, -0.09f, 0.1f}, {0.24f, 0.02f, 0.16f}, m);
        }
        cm->HatsHelmet.push_back(p);
    }
    // Must run after the loop above, because kFirstHairStyle equals the number of helmets and hats
    // already in the list.
    AddHairStyles(helmetSlot, cm);
    for (int i = 0; i < Outfit::kMasks; ++i) {
        GameObject* p = Piece("Mask (" + std::to_string(i) + ")", head);
        AddBoxModel("Face", p->transform(), {0, 0.02f, 0.11f}, {0.19f, 0.16f, 0.03f},
                    MakeColourMaterial("Mask", kMaskColours[i]));
        cm->Mask.push_back(p);
    }
    for (int i = 0; i < Outfit::kBags; ++i) {
        GameObject* p = Piece("Bag (" + std::to_string(i) + ")", bagSlot);
        // The scale grows by a fifth of the base size per level: 1, 1.2 and 1.4, which makes the
        // packs 0.3, 0.36 and 0.42 wide.
        const float s = 1.f + 0.2f * (float)i;
        AddBoxModel("Pack", p->transform(), {0, 0, 0}, {0.3f * s, 0.36f * s, 0.14f * s},
                    MakeColourMaterial("Bag", kBagColours[i]));
        cm->Bags.push_back(p);
    }
    cm->M_Head = MeshOf(head);
    cm->M_Body = MeshOf(chest);
    cm->M_Lags = MeshOf(hips);
    cm->M_Foot = MeshOf(lFoot);
}
