/*
 * Reads a particle preset from JSON, with range checks, and copies its values onto a
 * ParticleBurst. A member left out of the JSON keeps the default that a new ParticlePreset starts
 * with.
 */
#include "engine/fx/ParticlePreset.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/ParticleBurst.h"

ParticlePreset ParticlePreset::Read(JsonReader& reader, std::string name) {
    // A new member must be added here as well as read below; "notes" is accepted but not read.
    reader.WarnUnknownMembers({"count", "minSpeed", "maxSpeed", "lifetime", "gravity", "size",
                               "spreadDegrees", "colours", "notes"});
    ParticlePreset p;
    p.name = std::move(name);
    p.count = reader.IntOr("count", p.count, ValueRange::Between(0, 1000));
    p.minSpeed = reader.FloatOr("minSpeed", p.minSpeed, ValueRange::AtLeast(0));
    p.maxSpeed = reader.FloatOr("maxSpeed", p.maxSpeed, ValueRange::AtLeast(0));
    // Compared after defaults are filled in, so setting only minSpeed can fail against the default
    // maxSpeed.
    if (p.maxSpeed < p.minSpeed) reader.AddError("maxSpeed", "expected a number >= minSpeed");
    p.lifetime = reader.FloatOr("lifetime", p.lifetime, ValueRange::Above(0));
    p.gravity = reader.FloatOr("gravity", p.gravity);
    p.size = reader.FloatOr("size", p.size, ValueRange::Above(0));
    p.spreadDegrees = reader.FloatOr("spreadDegrees", p.spreadDegrees, ValueRange::Between(0, 180));
    // Leaving colours out keeps the default list, while an empty list is reported as an error.
    if (reader.Has("colours")) {
        p.colours = reader.List<Color>("colours", [](JsonReader& item) { return item.AsColour(); });
        if (p.colours.empty()) reader.AddError("colours", "expected at least one colour");
    }
    return p;
}

void ParticlePreset::ApplyTo(ParticleBurst& burst) const {
    burst.count = count;
    burst.minSpeed = minSpeed;
    burst.maxSpeed = maxSpeed;
    burst.lifetime = lifetime;
    burst.gravity = gravity;
    burst.size = size;
    burst.spreadDegrees = spreadDegrees;
    burst.colours = colours;
}
