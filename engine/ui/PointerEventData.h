#pragma once
// What a pointer event handler is told. Positions are screen pixels, y up from the
// bottom left. The object pointers are valid during the callback only.
#include "engine/core/Math.h"

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    int sortingOrder = 0;
    int depth = 0;  // draw order within the canvas; higher is on top
    Vector2 screenPosition{0, 0};
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    // Movement since the last event sent to the drag target (drags add up to the whole
    // movement since the press), else since the last pointer event.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    GameObject* pointerPress = nullptr;     // the object that took the press (or clicks)
    GameObject* rawPointerPress = nullptr;  // the object hit by the press
    GameObject* pointerDrag = nullptr;      // the object that takes drags
    GameObject* pointerEnter = nullptr;     // the object hit now
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear it so that a drag starts with the first move.
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
};
