/*
 * Reads the characters' numbers from JSON with a range on each, and hands out copies of the stored
 * result. ReadRecord is the entry for the configuration load: it puts what Read returns into the
 * target's record. Loaded later looks that record up through ConfigManager.
 */
#include "game/characters/CharacterTuning.h"

#include "engine/assets/JsonReader.h"
#include "game/core/ConfigManager.h"
#include "game/core/ConfigReaders.h"

namespace {
// The constant exists for its initialiser: running it is what adds this file and its reader to
// ConfigReaders.
const bool kRegistered = ConfigReaders::Add({CharacterTuning::kFile, &CharacterTuning::ReadRecord});

AgentTuning ReadAgent(JsonReader& r) {
    AgentTuning a;
    a.speed = r.Float("speed", ValueRange::Above(0.0));
    a.acceleration = r.Float("acceleration", ValueRange::Above(0.0));
    // Zero is accepted here, unlike the other three, which must be greater than zero.
    a.stoppingDistance = r.Float("stoppingDistance", ValueRange::AtLeast(0.0));
    a.radius = r.Float("radius", ValueRange::Above(0.0));
    return a;
}
}  // namespace

void CharacterTuning::ReadRecord(JsonReader& root, ConfigTarget& target) {
    target.game.Record<CharacterTuning>() = Read(root);
}

// With no ConfigManager, or no record in it, the result is a default-built CharacterTuning
// (playerSpeed 4). The caller gets a copy, so a later load does not change it.
CharacterTuning CharacterTuning::Loaded() {
    const auto config = Singleton<ConfigManager>::Instance();
    const CharacterTuning* loaded = config ? config->gameCfg.FindRecord<CharacterTuning>() : nullptr;
    return loaded ? *loaded : CharacterTuning{};
}

CharacterTuning CharacterTuning::Read(JsonReader& root) {
    CharacterTuning read;
    root.Object("player", [&](JsonReader& p) {
        read.playerSpeed = p.Float("speed", ValueRange::Above(0.0));
        read.playerRotSpeed = p.Float("rotSpeed", ValueRange::AtLeast(0.0));
        read.controllerRadius = p.Float("controllerRadius", ValueRange::Above(0.0));
        read.controllerHeight = p.Float("controllerHeight", ValueRange::Above(0.0));
    });
    root.Object("playerHunter", [&](JsonReader& h) {
        read.playerHunter.speed = h.Float("speed", ValueRange::Above(0.0));
        read.playerHunter.rotSpeed = h.Float("rotSpeed", ValueRange::Above(0.0));
        read.playerHunter.scanTime = h.Float("scanTime", ValueRange::Above(0.0));
        read.playerHunter.getPropDistance = h.Float("getPropDistance", ValueRange::AtLeast(0.0));
        read.playerHunter.fieldOfView = h.Float("fieldOfView", ValueRange::Between(20.0, 120.0));
    });
    root.Object("botHider", [&](JsonReader& r) { read.botHider = ReadAgent(r); });
    root.Object("botHunter", [&](JsonReader& r) { read.botHunter = ReadAgent(r); });
    return read;
}
