#include "game/match/MatchScreens.h"

#include "engine/core/EngineScoped.h"

MatchScreens& MatchScreens::Get() {
    static MatchScreens screens;
    // What one engine's game connected never answers for the next one.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { screens = MatchScreens{}; });
    (void)scoped;
    return screens;
}
