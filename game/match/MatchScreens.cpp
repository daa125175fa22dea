#include "game/match/MatchScreens.h"

MatchScreens& MatchScreens::Get() {
    static MatchScreens screens;
    return screens;
}
