#include "game/core/GameLinks.h"

#include "game/core/GameRegistry.h"

const GameLinks& GameLinks::Get() {
    // Nothing connected and nothing traced: answers for a core running without the game around it.
    static const GameLinks none;
    if (const GameRegistry* registry = GameRegistry::Current()) return registry->links;
    return none;
}
