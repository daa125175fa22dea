#pragma once
// The look of one particle burst as designers write it (assets/fx/<name>.json); every member is
// optional and falls back to ParticleBurst's own default:
//   { "count": 24, "minSpeed": 1.5, "maxSpeed": 4, "lifetime": 0.8, "gravity": 9, "size": 0.14,
//     "spreadDegrees": 70, "colours": ["#ffffff", "#ffe08a"] }
#include <string>
#include <vector>

#include "engine/core/Math.h"

class JsonReader;
class ParticleBurst;

struct ParticlePreset {
    std::string name;
    int count = 24;
    float minSpeed = 1.5f, maxSpeed = 4.f;  // metres per second
    float lifetime = 0.8f;                  // seconds
    float gravity = 9.f;                    // metres per second squared
    float size = 0.14f;                     // metres
    float spreadDegrees = 70.f;             // from straight up; 180 = every direction
    std::vector<Color> colours{Color(1.f)};

    // Problems go to the reader's errors; reading goes on.
    static ParticlePreset Read(JsonReader& reader, std::string name);
    // Gives `burst` this look (call before it plays).
    void ApplyTo(ParticleBurst& burst) const;
};
