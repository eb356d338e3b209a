/*
 * Keeps a renderer colour apart from the graphic's own and fades it over time. CrossFadeColor
 * records the start, target and duration and registers with the UISystem; StepTween then
 * recomputes the colour from the elapsed time until the end is reached. The draw colours are
 * worked out on request, so group alpha is never stored.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
Color Blend(const Color& from, const Color& to, float t, bool rgb, bool alpha) {
    Color c = Color::Lerp(from, to, t);
    if (!rgb) c.r = from.r, c.g = from.g, c.b = from.b;
    if (!alpha) c.a = from.a;
    return c;
}
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    // Comes before the early return, so a call that selects no channels still stops a running fade
    // where it stands.
    tweening_ = false;
    if (!useRGB && !useAlpha) return;
    UISystem* ui = UISystem::Get();
    if (duration <= 0.f || !ui) {
        renderColor_ = Blend(renderColor_, target, 1.f, useRGB, useAlpha);
        return;
    }
    from_ = renderColor_;
    to_ = target;
    duration_ = duration;
    elapsed_ = 0;
    ignoreTimeScale_ = ignoreTimeScale;
    useAlpha_ = useAlpha;
    useRGB_ = useRGB;
    tweening_ = true;
    ui->RegisterTween(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a filler: with useRGB false, Blend keeps the current rgb.
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::SetCanvasRenderColor(Color c) {
    tweening_ = false;
    renderColor_ = c;
}

void Graphic::StepTween(float deltaTime, float unscaledDeltaTime) {
    if (!tweening_) return;
    elapsed_ += ignoreTimeScale_ ? unscaledDeltaTime : deltaTime;
    // The duration is above zero here, as CrossFadeColor applies shorter fades at once. Alpha
    // going from 1 to 0 over 2 s is 0.75 after 0.5 s.
    float t = Mathf::Clamp01(elapsed_ / duration_);
    renderColor_ = Blend(from_, to_, t, useRGB_, useAlpha_);
    if (t >= 1.f) tweening_ = false;
}

Color Graphic::drawTint() const {
    Color c = renderColor_;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

Color Graphic::drawColor() const {
    return Multiply(color, drawTint());
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Cast(transform());
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}
