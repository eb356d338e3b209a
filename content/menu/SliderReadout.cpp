/*
 * Polls the slider in LateUpdate and reformats only on a change; any_ forces the first write, even
 * for 0.
 */
#include "content/menu/SliderReadout.h"

#include <cstdio>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void SliderReadout::LateUpdate() {
    if (!slider || !text) return;
    const float v = slider->value();
    if (any_ && v == shown_) return;
    shown_ = v;
    any_ = true;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, (double)v);
    text->text = buf;
}
