/*
 * Keeps lists of the live rigs, brains and faders plus the running impulses, and steps them once
 * per LateUpdate. Components register themselves as they go live; the first LateUpdate also
 * gathers those that were live earlier. Each step moves the clock, updates the rigs, then hands
 * the same rig snapshot to the brains, so a brain works from this frame's poses. Impulses are
 * stamped with that clock, and listeners read their sum while the rigs update.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ObstructionFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
    // Keeps an item from being stepped twice when both its own registration and the adoption pass
    // add it.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    // Empty references go too, so dead entries are shed whenever something unregisters.
    std::erase_if(list, [&](const Ref<T>& r) { return r.raw() == item || !r; });
}
// Copies the live entries: a component's update may switch others on or off.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}
}  // namespace

CameraSystem* CameraSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<CameraSystem>() : nullptr;
}

void CameraSystem::AddRig(VirtualCamera* rig) { AddUnique(_rigs, rig); }
void CameraSystem::RemoveRig(VirtualCamera* rig) { RemoveFrom(_rigs, rig); }
void CameraSystem::AddBrain(CameraBrain* brain) { AddUnique(_brains, brain); }
void CameraSystem::RemoveBrain(CameraBrain* brain) { RemoveFrom(_brains, brain); }
void CameraSystem::AddFader(ObstructionFader* fader) { AddUnique(_faders, fader); }
void CameraSystem::RemoveFader(ObstructionFader* fader) { RemoveFrom(_faders, fader); }

std::vector<VirtualCamera*> CameraSystem::LiveRigs() const { return Live(_rigs); }

void CameraSystem::AdoptLiveComponents() {
    // Components that went live before the system was added.
    _adopted = true;
    for (VirtualCamera* rig : FindObjectsOfType<VirtualCamera>())
        if (rig->isActiveAndEnabled()) AddRig(rig);
    for (CameraBrain* brain : FindObjectsOfType<CameraBrain>())
        if (brain->isActiveAndEnabled()) AddBrain(brain);
    for (ObstructionFader* fader : FindObjectsOfType<ObstructionFader>())
        if (fader->isActiveAndEnabled()) AddFader(fader);
}

float CameraSystem::ChooseDeltaTime() const {
    // The first live brain in registration order decides for the whole system; the flags of later
    // brains are ignored.
    for (const Ref<CameraBrain>& brain : _brains)
        if (brain && brain->isActiveAndEnabled())
            return brain->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    return Time::deltaTime();
}

void CameraSystem::LateUpdate() {
    if (!_adopted) AdoptLiveComponents();
    _deltaTime = ChooseDeltaTime();
    _clock += _deltaTime;

    const std::vector<VirtualCamera*> rigs = Live(_rigs);
    for (VirtualCamera* rig : rigs)
        if (rig->IsLive()) rig->UpdateCameraState(_deltaTime);
    for (CameraBrain* brain : Live(_brains)) brain->ManualUpdate(rigs, _deltaTime);
    for (ObstructionFader* fader : Live(_faders)) fader->ManualUpdate(Time::unscaledDeltaTime());

    // Runs after the rigs, so a listener may read an impulse at a time just past its Duration.
    // With the default 0 + 0.2 + 0.7 seconds, an impulse started at 10 goes once the clock passes
    // 10.9.
    std::erase_if(_impulses, [&](const Impulse& i) { return _clock - i.start > i.definition.Duration(); });
}

void CameraSystem::AddImpulse(const CameraImpulseDefinition& definition, const Vec3& position,
                              const Vec3& velocity) {
    // The definition is stored by value, so editing the source afterwards leaves a running impulse
    // unchanged. The seed grows with each impulse, so repeats do not share one.
    _impulses.push_back(Impulse{definition, position, velocity, _clock, ++_impulseSeed});
}

Vec3 CameraSystem::ImpulseDisplacement(const Vec3& at, uint32_t channelMask, bool flat) const {
    Vec3 sum(0.f);
    for (const Impulse& i : _impulses) {
        if ((i.definition.channel & channelMask) == 0) continue;
        Vec3 offset = at - i.position;
        if (flat) offset.y = 0.f;
        // Subtracted as doubles first, so the age stays precise when the clock is large.
        const float t = static_cast<float>(_clock - i.start);
        sum += i.definition.Displacement(i.velocity, t, glm::length(offset), i.seed);
    }
    return sum;
}
