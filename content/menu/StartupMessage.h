#pragma once
// The one-time message of the menu (`StartupMsg` with id 1): a short note shown 3 s after
// the menu starts, with DON'T SHOW AGAIN and CLOSE.
class GameObject;
class Transform;

GameObject* BuildStartupMessage(Transform* canvas);
