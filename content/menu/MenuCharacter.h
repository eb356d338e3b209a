#pragma once
// The menu character "PlayerMenu": the humanoid rig standing idle at the origin facing the
// camera, with ClothManager and every outfit piece (the hair styles among them, after the hats,
// as on every humanoid). The face pieces carry a whole face.
class GameObject;

GameObject* BuildMenuCharacter();
