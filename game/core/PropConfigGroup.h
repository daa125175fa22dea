#pragma once
// The prop catalogue: owns every PropConfig, so the regions and maps can point at them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropConfig.h"

class PropConfigGroup {
public:
    std::vector<std::unique_ptr<PropConfig>> propConfig;  // catalogue order

    // The prop with this name; absent when the catalogue has none.
    const PropConfig* Find(std::string_view name) const;

private:
    friend class ConfigLoader;
    std::vector<std::string> _iconSprites;  // the designers' tooling only
    std::string _path;
};
