#pragma once
// The outfit pieces every humanoid carries (switched off), in the slot order the saved
// outfit, the wardrobe and the loot use, and the ClothManager lists that point at them.
class ClothManager;
class GameObject;

namespace Outfit {
// Pieces per list. Head[0] is the base hair that no setter touches; HatsHelmet holds the
// three helmet levels at 0..2, hats at 3..6 and the hair styles after them (the wardrobe's
// hair and hat items share the saved "hat" value); Bags hold the three bag levels.
inline constexpr int kHeads = 4, kJackets = 6, kPants = 5, kShoes = 4, kHatsHelmets = 7, kMasks = 2,
                     kBags = 3;
// Where the hair styles start in HatsHelmet, and how many there are.
inline constexpr int kFirstHairStyle = kHatsHelmets, kHairStyles = 4;
}  // namespace Outfit

// Adds every outfit piece to the rig (as inactive children of its bones) and fills the
// lists and bare parts of cm.
void AddOutfitPieces(GameObject* rig, ClothManager* cm);
