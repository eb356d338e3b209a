#pragma once
// CanvasGroup: fades and gates a whole UI subtree. Alpha multiplies down the tree;
// blocksRaycasts false lets pointers pass through every graphic below; interactable
// false makes every control below ignore input (they still block pointers).
// ignoreParentGroups starts afresh below this group.
#include "engine/core/Component.h"

class GameObject;

class CanvasGroup : public Behaviour {
    ZF_COMPONENT(CanvasGroup)
  public:
    CanvasGroup() = default;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on g and above it say, for g.
    static float EffectiveAlpha(const GameObject* g);
    static bool AllowsRaycasts(const GameObject* g);
    static bool AllowsInteraction(const GameObject* g);

  protected:
    CanvasGroup(const CanvasGroup&) = default;
};
