#pragma once
// Managers as the outfit components reach them without ever making one: a character built in
// a sandbox or a test of something else has no game manager, and must not bring the game up.
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"

class ManagerLookup {
public:
    // The running game manager, or null when there is none (a scan of the objects).
    static GameManager* ExistingGameManager() {
        if (!Engine::Exists()) return nullptr;
        return FindFirstObjectOfType<GameManager>();
    }
};
