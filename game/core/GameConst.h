#pragma once
// Fixed texts and keys of the game. Keys are deployment settings, never literals in code: they
// come from the environment of the build that ships (empty in a developer build).
#include <string>
#include <string_view>

class GameConst {
public:
    static constexpr std::string_view NetworkNotAvailble =
        "Network connection failed. Please try again later.";
    static constexpr std::string_view FeedbackThanks = "Thank you for your feedback!";
    // The attribution SDK's developer key: HS_ATTRIBUTION_APP_KEY of the shipping build.
    static std::string AttributionAppKey();
    // The ad mediation SDK's key; empty unless HS_MEDIATION_APP_KEY is set.
    static std::string MediationAppKey();
};
