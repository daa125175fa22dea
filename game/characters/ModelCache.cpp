/*
 * Keeps one ModelLibrary for the current data folder and builds its models into game objects.
 */
#include "game/characters/ModelCache.h"

#include <filesystem>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Model.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"

ModelLibrary& ModelCache::Library() {
    static std::unique_ptr<ModelLibrary> library;
    static std::filesystem::path folder;
    const std::filesystem::path& current = AssetSystem::Database().DataFolder();
    // A changed folder replaces the library and destroys the old one, so fetch the reference anew
    // instead of storing it.
    if (!library || folder != current) {
        folder = current;
        library = std::make_unique<ModelLibrary>(current);
    }
    return *library;
}

bool ModelCache::BuildInto(GameObject& root, std::string_view address, Vec3* boundsMin, Vec3* boundsMax) {
    AssetErrors errors;
    std::shared_ptr<const Model> model = Library().Load(address, errors);
    // On failure neither `root` nor the bounds are touched; the caller's values stay as they were.
    if (!model) {
        errors.LogAll();
        return false;
    }
    ModelBuilder::Build(root, *model);
    const Bounds bounds = model->RestBounds();
    if (boundsMin) *boundsMin = bounds.min;
    if (boundsMax) *boundsMax = bounds.max;
    return true;
}
