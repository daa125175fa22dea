/*
 * Init switches the preview camera off; Claim plays the effect at its own transform, or at the
 * star's when none is set, then deactivates the star.
 */
#include "game/match/Star.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ZEVibrate.h"

void Star::Init() {
    if (previewVCam) previewVCam->gameObject()->SetActive(false);
}

void Star::Claim() {
    claimFx.at = starFxTrans ? starFxTrans : Ref<Transform>(transform());
    claimFx.Play();
    gameObject()->SetActive(false);
    AudioAssistant::Shot(TypeSound::CollectStar);
    ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
}
