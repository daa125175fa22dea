#pragma once
// One kind of hiding place: the props that look natural in a hide region of this kind. A hider
// wearing any other prop there is suspicious.
#include <string>
#include <vector>

#include "game/core/PropConfig.h"

class RegionConfig {
public:
    std::string name;                         // catalogue key, named by a map's hide regions
    std::vector<const PropConfig*> fitProps;  // not owned: entries of the prop catalogue

    bool Fits(const PropConfig* prop) const;
};
