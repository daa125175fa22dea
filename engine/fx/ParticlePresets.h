#pragma once
// The particle bursts of the game by name (poof, confetti, blood splat, star claim), read from
// the data folder's fx/ files (fx/confetti.json is "confetti"), and the one call that plays one:
//   ParticlePresets::Play(ParticlePresets::kConfetti, player->transform()->position());
// A played burst is a new object that destroys itself once its particles are gone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticlePreset.h"

class AssetDatabase;
class AssetErrors;
class ParticleBurst;
class Transform;

class ParticlePresets {
public:
    static constexpr const char* kPoof = "poof";
    static constexpr const char* kConfetti = "confetti";
    static constexpr const char* kBloodSplat = "blood_splat";
    static constexpr const char* kStarClaim = "star_claim";

    // Reads every <folder>/*.json of the data folder, in name order. Returns whether all could be
    // used; each problem is recorded with its file and JSON pointer, and bad files are skipped.
    bool LoadFolder(const AssetDatabase& database, AssetErrors& errors, std::string_view folder = "fx");
    void Add(ParticlePreset preset);                          // replaces one of the same name
    const ParticlePreset* Find(std::string_view name) const;  // null when unknown
    std::vector<std::string> Names() const;

    // A self-destroying burst of the named preset at `position` (world), under `parent` when
    // given; null, with a warning naming the preset, when it is unknown.
    ParticleBurst* Spawn(std::string_view name, const Vec3& position, Transform* parent = nullptr) const;
    static ParticleBurst* Spawn(const ParticlePreset& preset, const Vec3& position,
                                Transform* parent = nullptr);

    // The current engine's presets, read from its AssetSystem's fx/ folder on first use (problems
    // logged); empty without an AssetSystem.
    static const ParticlePresets& Current();
    static ParticleBurst* Play(std::string_view name, const Vec3& position, Transform* parent = nullptr) {
        return Current().Spawn(name, position, parent);
    }

private:
    std::vector<ParticlePreset> _presets;
};
