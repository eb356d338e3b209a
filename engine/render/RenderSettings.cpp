/*
 * Looks in the current Runtime before adding, so one run shares one settings object.
 */
#include "engine/render/RenderSettings.h"

#include <memory>

RenderSettings& RenderSettings::current() {
    Runtime& rt = Runtime::current();
    if (RenderSettings* s = rt.GetSystem<RenderSettings>()) return *s;
    return *rt.AddSystem(std::make_unique<RenderSettings>());
}
