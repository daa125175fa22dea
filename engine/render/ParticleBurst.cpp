/*
 * Play fills the particle list in one go, Update moves the particles and drops the expired ones,
 * and the two static functions derive the current look from age without storing it. The burst has
 * ended once the list is empty.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void ParticleBurst::Awake() {
    if (playOnAwake) Play();
}

void ParticleBurst::Play() {
    // A private generator, seeded once from the game's: the burst's look never shifts the game's
    // own random sequence by a different number of draws.
    _random.seed(Random::NextUInt() | 1u);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    _particles.clear();
    const Vec3 origin = transform()->position();
    const float spread = Mathf::Clamp(spreadDegrees, 0.f, 180.f) * Mathf::Deg2Rad;
    for (int i = 0; i < std::max(0, count); ++i) {
        const float yaw = unit(_random) * 2.f * Mathf::PI;
        // Drawing the cosine evenly spreads directions evenly over the cap's area instead of
        // crowding them round the axis. With a spread of 180, a draw of 0.5 gives 90 degrees.
        const float pitch = std::acos(1.f - unit(_random) * (1.f - std::cos(spread)));
        const Vec3 dir(std::sin(pitch) * std::cos(yaw), std::cos(pitch), std::sin(pitch) * std::sin(yaw));
        Particle p;
        p.position = origin;
        p.velocity = dir * (minSpeed + (maxSpeed - minSpeed) * unit(_random));
        // The floor keeps the divisions by lifetime below away from zero.
        p.lifetime = std::max(0.01f, lifetime * (0.7f + 0.3f * unit(_random)));
        p.colour = colours.empty() ? Color(1.f)
                                   : colours[static_cast<size_t>(unit(_random) * 0.999f * colours.size())];
        p.size = size;
        _particles.push_back(p);
    }
    _played = true;
}

void ParticleBurst::Stop() { _particles.clear(); }

void ParticleBurst::Update() {
    // _played tells a finished burst from one never started. Stop also ends up here, so it too
    // destroys the object when destroyWhenDone is set.
    if (_particles.empty()) {
        if (_played && destroyWhenDone) {
            _played = false;
            Destroy(gameObject());
        }
        return;
    }
    const float dt = Time::deltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleBurst::CurrentColour(const Particle& p) {
    Color c = p.colour;
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    // Full alpha until 60 % of the life, then a linear fade: at 80 % half is left.
    c.w *= t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
    return c;
}

// Shrinks linearly to 30 % of the birth size.
float ParticleBurst::CurrentSize(const Particle& p) {
    return p.size * (1.f - 0.7f * Mathf::Clamp01(p.age / p.lifetime));
}
