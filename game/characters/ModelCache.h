#pragma once
// The models of the current data folder (props worn as disguises, outfits), read once and shared
// by every character of every match. A new data folder (another engine in a test) starts afresh.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

class GameObject;
class Model;
class ModelLibrary;

class ModelCache {
public:
    // The library of AssetSystem's data folder.
    static ModelLibrary& Library();
    // Builds the model at `address` into `root`; false, with the reason logged once, when it
    // cannot be read. `boundsMin/Max` get the model's rest bounds (its own space).
    static bool BuildInto(GameObject& root, std::string_view address, Vec3* boundsMin = nullptr,
                          Vec3* boundsMax = nullptr);
};
