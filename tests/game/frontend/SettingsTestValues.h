#pragma once
// What both settings panels' tests compare against.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// The index of the one toggle on; -1 when none is, -2 when several are.
inline int ToggleOnIndex(const std::vector<Ref<Toggle>>& toggles) {
    int on = -1;
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isOn()) on = on == -1 ? (int)i : -2;
    return on;
}

// The sliders show the first-launch settings: camera and aim sensitivities, volumes and the
// view distance, in the order CamH, CamV, AimH, AimV, SFX, MUSIC, view distance.
inline void ExpectFirstLaunchSliders(const std::vector<Slider*>& sliders) {
    const float expected[] = {0.6f, 0.6f, 0.5f, 0.5f, 1.f, 1.f, 1000.f};
    ASSERT_EQ(sliders.size(), std::size(expected));
    for (size_t i = 0; i < sliders.size(); ++i)
        EXPECT_FLOAT_EQ(sliders[i]->value(), expected[i]) << "slider " << i;
}
