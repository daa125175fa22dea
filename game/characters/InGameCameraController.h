#pragma once
// The match scene's game camera: its two culling masks (the normal view, and the kill-camera view
// while a bot hunter shows a catch) and its obstruction fader. One per match scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

class Camera;
class GameObject;
class ObstructionFader;

class InGameCameraController : public Component {
public:
    Ref<Camera> cam;                        // the game camera
    Ref<ObstructionFader> fadeObstruction;  // the fader on that camera
    uint32_t camLayerMask = LayerMask::Everything;
    uint32_t killCamLayerMask = LayerMask::Everything;

    // killCamLayerMask when true, camLayerMask when false.
    void SetCamCullingMask(bool isKillCam);
    // What the fader keeps in view; null clears it.
    void SetFadeObstruction(GameObject* target);
};
