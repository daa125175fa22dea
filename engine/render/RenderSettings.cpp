/*
 * Keeps one shared RenderSettings, created on first use, and registers its return to the defaults
 * once, through EngineScoped.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/EngineScoped.h"

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { settings = RenderSettings{}; });
    (void)scoped;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }
