/*
 * Reads the app keys from environment variables on each call, giving an empty string when the
 * variable is not set.
 */
#include "game/core/GameConst.h"

#include <cstdlib>

namespace {
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

std::string GameConst::AttributionAppKey() { return FromEnvironment("HS_ATTRIBUTION_APP_KEY"); }
std::string GameConst::MediationAppKey() { return FromEnvironment("HS_MEDIATION_APP_KEY"); }
