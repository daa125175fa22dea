/*
 * Tells by address, not by name, whether a prop suits a region; a null prop never does.
 */
#include "game/core/RegionConfig.h"

#include <algorithm>

bool RegionConfig::Fits(const PropConfig* prop) const {
    return prop && std::find(fitProps.begin(), fitProps.end(), prop) != fitProps.end();
}
