/*
 * Adds the summed impulse displacement, scaled by gain, to the frame's final camera position only;
 * the rig's transform never receives it, so shakes do not build up.
 */
#include "engine/camera/CameraImpulseListener.h"

#include "engine/camera/CameraSystem.h"

void CameraImpulseListener::PostPipelineStage(VirtualCamera& /*vcam*/, CameraStage stage, CameraState& state,
                                              float /*deltaTime*/) {
    if (stage != CameraStage::Noise || gain == 0.f) return;
    CameraSystem* system = CameraSystem::Current();
    if (!system || system->ActiveImpulseCount() == 0) return;
    state.position += system->ImpulseDisplacement(state.position, channelMask, use2DDistance) * gain;
}
