/*
 * Counts each request, even one that spawns nothing for want of a preset or transform.
 */
#include "game/characters/EffectSlot.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticlePresets.h"

void EffectSlot::Play() {
    ++playCount;
    if (preset.empty() || !at) return;
    ParticlePresets::Current().Spawn(preset, at->TransformPoint(offset));
}
