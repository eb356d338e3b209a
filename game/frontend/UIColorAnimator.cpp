#include "game/frontend/UIColorAnimator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void UIColorAnimator::OnEnable() {
    img = GetComponentInChildren<Image>();
    if (!img) {
        Debug::LogWarning("UIColorAnimator on " + name() + ": no image to tint");
        return;
    }
    if (!std::isfinite(delaySec)) {
        Debug::LogWarning("UIColorAnimator on " + name() + ": delaySec is not a number, using 0");
        delaySec = 0;
    }
    StartSequence(Pulse());
}

void UIColorAnimator::OnDisable() {
    // The engine keeps a disabled component's sequences running; the pulse must not.
    StopAllSequences();
}

void UIColorAnimator::FadeTo(const Color& target, float seconds) {
    if (img) img->CrossFadeColor(target, seconds, true, UseAlpha);
}

Sequence UIColorAnimator::Pulse() {
    while (true) {
        for (const Color* target : {&color1, &color2}) {
            FadeTo(*target, delaySec);
            // A zero or negative delay still yields a frame, so the loop never spins.
            if (delaySec > 0)
                co_await Wait(delaySec);
            else
                co_await NextFrame();
        }
    }
}
