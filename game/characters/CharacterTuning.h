#pragma once
// The characters' designer tuning (assets/config/characters.json): how fast the player, the bot
// hiders and the bot hunter move and how big they are, and how the player hunter looks and
// scans. Read once per data load with the rest of the configuration (ConfigReaders); the
// character templates take it from there. Every member is required.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"

class JsonReader;
struct ConfigTarget;

struct AgentTuning {
    float speed = 3.5f;             // metres per second
    float acceleration = 10.f;      // metres per second squared
    float stoppingDistance = 0.3f;  // metres
    float radius = 0.3f;            // metres, for avoidance
};

// The player as first-person hunter.
struct HunterTuning {
    float speed = 4.f;             // metres per second at full deflection
    float rotSpeed = 120.f;        // look, degrees per second at full deflection
    float scanTime = 1.5f;         // real seconds a thing must stay in the check volume
    float getPropDistance = 0.8f;  // metres from the thing where the camera stops leaning in
    float fieldOfView = 60.f;      // degrees, vertical; the scan narrows it by 10
};

struct CharacterTuning {
    static constexpr std::string_view kFile = "config/characters.json";

    float playerSpeed = 4.f;        // metres per second at full deflection
    float playerRotSpeed = 150.f;   // orbit degrees per second at full deflection
    float controllerRadius = 0.3f;  // metres
    float controllerHeight = 1.7f;  // metres
    HunterTuning playerHunter;
    AgentTuning botHider;
    AgentTuning botHunter;

    // The members of the file's root object; problems go to the reader's errors.
    static CharacterTuning Read(JsonReader& root);
    // The reader registered with ConfigReaders: into the configuration's record.
    static void ReadRecord(JsonReader& root, ConfigTarget& target);
    // The tuning of the loaded designer data; the defaults while none is loaded.
    static CharacterTuning Loaded();
};
