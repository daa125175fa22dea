#pragma once
// The characters' designer tuning (assets/config/characters.json): how fast the player, the bot
// hiders and the bot hunter move and how big they are. Read once per data load by the templates'
// registration; every member is required.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"

struct AgentTuning {
    float speed = 3.5f;             // metres per second
    float acceleration = 10.f;      // metres per second squared
    float stoppingDistance = 0.3f;  // metres
    float radius = 0.3f;            // metres, for avoidance
};

struct CharacterTuning {
    static constexpr std::string_view kFile = "config/characters.json";

    float playerSpeed = 4.f;        // metres per second at full deflection
    float playerRotSpeed = 150.f;   // orbit degrees per second at full deflection
    float controllerRadius = 0.3f;  // metres
    float controllerHeight = 1.7f;  // metres
    AgentTuning botHider;
    AgentTuning botHunter;

    // Defaults, with every problem in `errors`, when the file cannot be used.
    static CharacterTuning Load(const AssetDatabase& database, AssetErrors& errors);
};
