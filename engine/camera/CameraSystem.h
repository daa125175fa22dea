#pragma once
// Steps the camera rigs, the brains and the obstruction faders once per frame, in the engine's
// late phase after every component's LateUpdate (so rigs see their targets where this frame's
// movement, tweens and follow scripts left them). Add it with
// engine.AddSystem(std::make_unique<CameraSystem>()); without it rigs stand still and a brain
// logs an error once.
//
// Order within LateUpdate: 1 every live rig (free-look axes, body, aim, extensions, noise);
// 2 every brain (choose, blend, write the game camera); 3 every fader (with the camera where
// the brain just put it); 4 expired impulses are dropped.
//
// Time: rigs, blends and impulses run on game time (scaled), unless the first brain asks for
// real time (CameraBrain::ignoreTimeScale). Cost: ~1 us per live rig, plus the physics queries
// of colliders and faders.
#include <cstdint>
#include <vector>

#include "engine/camera/CameraImpulseDefinition.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CameraBrain;
class ObstructionFader;
class VirtualCamera;

class CameraSystem final : public EngineSystem {
public:
    static CameraSystem* Current();  // the current engine's, or null

    void LateUpdate() override;

    // Registration, done by the components as they go live and stop.
    void AddRig(VirtualCamera* rig);
    void RemoveRig(VirtualCamera* rig);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);
    void AddFader(ObstructionFader* fader);
    void RemoveFader(ObstructionFader* fader);

    // Live rigs in the order they went live.
    std::vector<VirtualCamera*> LiveRigs() const;

    // Impulses (CameraImpulseSource::GenerateImpulse puts them here).
    void AddImpulse(const CameraImpulseDefinition& definition, const Vec3& position, const Vec3& velocity);
    // The sum of every running impulse on the listener's channels, felt at `at` (distances on
    // the ground plane when `flat`).
    Vec3 ImpulseDisplacement(const Vec3& at, uint32_t channelMask, bool flat = false) const;
    size_t ActiveImpulseCount() const { return _impulses.size(); }

    // Seconds the camera clock moved this frame, and its total.
    float DeltaTime() const { return _deltaTime; }
    double Clock() const { return _clock; }

private:
    struct Impulse {
        CameraImpulseDefinition definition;
        Vec3 position;
        Vec3 velocity;
        double start;  // on the camera clock
        uint32_t seed;
    };

    void AdoptLiveComponents();
    float ChooseDeltaTime() const;

    std::vector<Ref<VirtualCamera>> _rigs;
    std::vector<Ref<CameraBrain>> _brains;
    std::vector<Ref<ObstructionFader>> _faders;
    std::vector<Impulse> _impulses;
    uint32_t _impulseSeed = 0;
    float _deltaTime = 0.f;
    double _clock = 0.0;
    bool _adopted = false;
};
