#pragma once
// A one-shot burst of particles (poof, confetti, stars), simulated in Update in game time, in the
// headless runner too, so game code can wait until it has ended. Particles fly from the object's
// position in random directions of the upper half-sphere and fall under gravity.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParticleBurst : public Component {
public:
    struct Particle {
        Vec3 position;  // world, metres
        Vec3 velocity;  // metres per second
        float age = 0.f;
        float lifetime = 1.f;
        Color colour{1.f};  // the start colour picked for this particle
        float size = 0.1f;  // metres
    };

    int count = 24;
    float minSpeed = 1.5f, maxSpeed = 4.f;   // metres per second
    float lifetime = 0.8f;                   // seconds; each particle lives 70-100 % of it
    float gravity = 9.f;                     // metres per second squared, downwards
    float size = 0.14f;                      // metres at birth; shrinks to nothing
    float spreadDegrees = 70.f;              // from straight up; 180 = every direction
    std::vector<Color> colours{Color(1.f)};  // each particle takes one at random
    bool playOnAwake = true;
    bool destroyWhenDone = false;  // destroys the object once the burst has ended

    void Awake() override;
    void Update() override;

    void Play();  // restarts the burst at the object's current position
    void Stop();  // drops every particle now
    bool IsPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // The colour particle p shows now (fades out over its life).
    static Color CurrentColour(const Particle& p);
    static float CurrentSize(const Particle& p);

private:
    std::vector<Particle> _particles;
    std::minstd_rand _random;
    bool _played = false;
};
