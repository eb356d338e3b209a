/*
 * Creates a game object with a RectTransform and fills in its layer and placement.
 */
#include "engine/ui/UINode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr int kUILayer = 5;
}

RectTransform* CreateUINode(const std::string& name, Transform* parent, Vector2 anchor,
                            Vector2 pivot, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    g->layer = kUILayer;
    // The cast relies on CreateWith having made the RectTransform the object's transform.
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
