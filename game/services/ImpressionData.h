#pragma once
// An impression of the alternative ad network, as its revenue path reads it.
#include <optional>
#include <string>

struct ImpressionData {
    std::string AdFormat, AdUnitIdentifier, CountryCode, NetworkName, Placement;
    double Revenue = 0.0;  // USD
};
