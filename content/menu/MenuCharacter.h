#pragma once
// The menu character "PlayerMenu": the humanoid rig standing idle at the origin facing the
// camera, with ClothManager and every outfit piece. Its HatsHelmet list also carries the
// hair styles after the hats, so the wardrobe's hair and hat items index one list (both from
// index 3 on) and share the saved "hat" value. The face pieces carry a whole face.
class GameObject;

namespace MenuCharacter {
// Where the hair styles start in HatsHelmet, and how many there are.
inline constexpr int kFirstHairStyle = 7, kHairStyles = 4;
}  // namespace MenuCharacter

GameObject* BuildMenuCharacter();
