#pragma once
// The menu's ad manager, on the child "adManager" of the menu object, carrying the unlock
// panel (`adPanel`) the wardrobe opens for a video-locked item: the offer with WATCH
// (`adStep1`), the wait (`adStep2`), the success (`adStep3`), `error`, `noComplete` and the
// CLOSE button (`Close`).
class GameObject;
class Transform;
class adManager;

// Builds the child under menuObject (the menu's canvas) with its panel hidden.
adManager* BuildUnlockPanel(Transform* menuObject);
