/*
 * Plays the opening of a door: sound, haptic, camera shake and a turn to the open rotation. Awake
 * finds or adds the impulse source that Open fires.
 */
#include "game/match/Door.h"

#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utils.h"
#include "game/match/GameLayers.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ZEVibrate.h"

void Door::Awake() {
    if (!impulseSource) impulseSource = GetComponent<CameraImpulseSource>();
    if (!impulseSource) impulseSource = gameObject()->AddComponent<CameraImpulseSource>();
    CameraImpulseDefinition& shake = impulseSource->impulseDefinition;
    shake.impulseType = CameraImpulseType::Legacy;
    shake.sustainTime = 0.2f;
    shake.decayTime = 0.2f;
    shake.amplitudeGain = 3.f;
}

void Door::Open() {
    AudioAssistant::Shot(TypeSound::SmashDoor);
    ZEVibrate::Haptic(ZeHapticTypes::MediumImpact);
    if (impulseSource) impulseSource->GenerateImpulse();
    // Open only starts the turn: IsOpen stays false and the layer unchanged until the 0.3 s tween
    // completes.
    Tweens::LocalRotate(transform(), openRot, kOpenSeconds).SetTarget(this).OnComplete([this] {
        _open = true;
        Utils::SetLayerRecursively(transform(), GameLayers::Obstacle);
    });
}
