#pragma once
// The first start's how-to-play card (`HowToPlay`), top centre over the menu, below the title.
class GameObject;
class Transform;

GameObject* BuildHowToPlayPanel(Transform* canvas);
