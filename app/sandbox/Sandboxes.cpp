/*
 * Maps a sandbox name to the function that builds it. Build walks the table and returns the chosen
 * builder's own result; for an unknown name it logs the list of names and returns false. Names
 * reads the same table, so a new sandbox needs just one new row.
 */
#include "app/sandbox/Sandboxes.h"

#include <functional>
#include <utility>

#include "app/sandbox/MapSandbox.h"
#include "app/sandbox/OutfitsSandbox.h"
#include "app/sandbox/PopupSandbox.h"
#include "app/sandbox/PropsSandbox.h"
#include "app/sandbox/RewardsSandbox.h"
#include "app/sandbox/ScreensSandbox.h"
#include "app/sandbox/UiSandbox.h"
#include "engine/core/Log.h"

namespace {
using Builder = bool (*)(const SandboxOptions&);
const std::vector<std::pair<std::string, Builder>>& Registry() {
    // Created on the first call and kept for the rest of the run. The order of the rows is the
    // order in which the names are listed.
    static const std::vector<std::pair<std::string, Builder>> registry = {
        {"map", &MapSandbox::Build},          {"outfits", &OutfitsSandbox::Build},
        {"popup", &PopupSandbox::Build},      {"popups", &ScreensSandbox::BuildPopups},
        {"props", &PropsSandbox::Build},      {"rewards", &RewardsSandbox::Build},
        {"shop", &ScreensSandbox::BuildShop}, {"ui", &UiSandbox::Build},
    };
    return registry;
}
}  // namespace

bool Sandboxes::Build(const std::string& name, const SandboxOptions& options) {
    for (const auto& [known, build] : Registry())
        if (known == name) return build(options);
    std::string names;
    for (const std::string& n : Names()) names += (names.empty() ? "" : ", ") + n;
    Log::Error("unknown sandbox \"" + name + "\"; the sandboxes are " + names);
    return false;
}

std::vector<std::string> Sandboxes::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}
