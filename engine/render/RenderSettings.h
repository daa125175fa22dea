#pragma once
// The lighting of the world: one warm key light and a sky/ground ambient, plus the look of the
// blob shadows. Plain values read by the renderer each frame; a scene sets them when it loads.
#include "engine/core/Math.h"

struct RenderSettings {
    Vec3 keyLightDirection = glm::normalize(Vec3(-0.35f, -1.f, 0.55f));  // the way the light travels
    Color keyLightColor{1.f, 0.93f, 0.8f, 1.f};
    float keyLightIntensity = 0.58f;
    Color ambientSkyColor{0.5f, 0.55f, 0.64f, 1.f};
    Color ambientGroundColor{0.34f, 0.3f, 0.28f, 1.f};
    Color blobShadowColor{0.05f, 0.04f, 0.08f, 0.45f};
    float fogStart = 40.f;  // metres from the camera; the fog takes the camera's background colour
    float fogEnd = 120.f;

    static RenderSettings& Current();  // back to the defaults at the end of each engine, or by Reset()
    static void Reset();
};
