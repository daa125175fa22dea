/*
 * Passes the culling mask and the fader's target on to the engine components, doing nothing while
 * the matching reference is unset.
 */
#include "game/characters/InGameCameraController.h"

#include "engine/camera/ObstructionFader.h"
#include "engine/render/Camera.h"

void InGameCameraController::SetCamCullingMask(bool isKillCam) {
    if (Camera* c = cam.get()) c->SetCullingMask(isKillCam ? killCamLayerMask : camLayerMask);
}

void InGameCameraController::SetFadeObstruction(GameObject* target) {
    if (ObstructionFader* fader = fadeObstruction.get()) fader->SetTarget(target);
}
