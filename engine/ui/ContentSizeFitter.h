#pragma once
// ContentSizeFitter: sizes its own rectangle to its content's preferred (or min) size on
// the chosen axes (a kill feed's list grows with its rows). Runs before layout groups.
#include "engine/core/Component.h"

class ContentSizeFitter : public Behaviour {
    ZF_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sizes the rectangle now.
    void SetLayout();
    void OnEnable() override;

  protected:
    ContentSizeFitter(const ContentSizeFitter&) = default;
};
