/*
 * Keeps a list of particle looks keyed by name, filled from a folder of JSON files, and turns an
 * entry into a live burst object. Current() owns the shared list and refills it whenever the
 * engine generation changes. Spawning by name goes through Find() and then the static Spawn(),
 * which builds and starts the object.
 */
#include "engine/fx/ParticlePresets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"

bool ParticlePresets::LoadFolder(const AssetDatabase& database, AssetErrors& errors,
                                 std::string_view folder) {
    // The caller's error list may already hold entries, so success is judged by whether it grew
    // during this call.
    const size_t errorsBefore = errors.Errors().size();
    // An empty reason means the path is acceptable. The check comes before the folder is joined to
    // the data folder and listed.
    const std::string why = AssetDatabase::CheckRelativePath(folder);
    if (!why.empty()) {
        errors.AddFileError(std::string(folder), why);
        return false;
    }
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(database.DataFolder() / folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            stems.push_back(entry.path().stem().string());
    if (ec) {
        errors.AddFileError(database.DisplayPath(folder), "cannot list the folder: " + ec.message());
        return false;
    }
    // Directory iteration has no fixed order; sorting makes the order of presets and of logged
    // problems repeatable.
    std::sort(stems.begin(), stems.end());
    for (const std::string& stem : stems) {
        const std::string path = std::string(folder) + "/" + stem + ".json";
        AssetHandle handle = database.ReadJson(path, errors);
        if (!handle) continue;
        const size_t before = errors.Errors().size();
        JsonReader reader(handle, errors);
        ParticlePreset preset = ParticlePreset::Read(reader, stem);
        // Read() carries on past problems and still returns a preset, so only growth of the error
        // list shows a bad file. Such a file adds nothing, and an earlier preset of that name
        // stays.
        if (errors.Errors().size() == before) Add(std::move(preset));
    }
    return errors.Errors().size() == errorsBefore;
}

// Keeps names unique. A replacement takes the old entry's place, so the order seen by Names() does
// not change.
void ParticlePresets::Add(ParticlePreset preset) {
    auto it = std::find_if(_presets.begin(), _presets.end(),
                           [&](const ParticlePreset& p) { return p.name == preset.name; });
    if (it != _presets.end()) {
        *it = std::move(preset);
    } else {
        _presets.push_back(std::move(preset));
    }
}

// The result points into the list: adding a preset may move it, and a reload in Current() discards
// it.
const ParticlePreset* ParticlePresets::Find(std::string_view name) const {
    for (const ParticlePreset& p : _presets)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> ParticlePresets::Names() const {
    std::vector<std::string> names;
    for (const ParticlePreset& p : _presets) names.push_back(p.name);
    return names;
}

ParticleBurst* ParticlePresets::Spawn(std::string_view name, const Vec3& position, Transform* parent) const {
    const ParticlePreset* preset = Find(name);
    if (!preset) {
        Log::Warning("ParticlePresets: no particle preset \"" + std::string(name) + "\" (add fx/" +
                     std::string(name) + ".json)");
        return nullptr;
    }
    return Spawn(*preset, position, parent);
}

ParticleBurst* ParticlePresets::Spawn(const ParticlePreset& preset, const Vec3& position, Transform* parent) {
    GameObject* go = GameObject::Create("Fx " + preset.name, parent);
    go->transform()->SetPosition(position);
    // Built inactive so the look is set before the burst awakes and plays.
    go->SetActive(false);
    auto* burst = go->AddComponent<ParticleBurst>();
    preset.ApplyTo(*burst);
    // Set before activation, along with the look. The burst removes its own object when done, so
    // callers must not hold the returned pointer past that.
    burst->destroyWhenDone = true;
    go->SetActive(true);
    return burst;
}

const ParticlePresets& ParticlePresets::Current() {
    static ParticlePresets presets;
    static int loadedFor = 0;
    // The static initialiser runs once, so the reset is registered once however often Current() is
    // called.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] {
        presets = ParticlePresets();
        loadedFor = 0;
    });
    (void)scoped;
    // Generation 0 stands for no engine and matches the starting loadedFor, so without one the
    // empty list is returned and nothing is read.
    const int generation = Engine::Exists() ? Engine::generation() : 0;
    if (loadedFor != generation) {
        presets = ParticlePresets();
        // Recorded before loading, so a failed load is logged once per engine and not tried again
        // on each call.
        loadedFor = generation;
        if (AssetSystem* assets = Engine::Exists() ? Engine::Get().GetSystem<AssetSystem>() : nullptr) {
            AssetErrors errors;
            presets.LoadFolder(assets->database(), errors);
            errors.LogAll();
        } else {
            Log::Error("ParticlePresets: there is no AssetSystem to read fx/ from");
        }
    }
    return presets;
}
