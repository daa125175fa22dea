#include "game/progression/RegisterProgression.h"

#include "game/core/GameRegistry.h"
#include "game/progression/RewardPanels.h"

void RegisterProgression(GameRegistry& /*registry*/) {
    // --- rewards: daily reward, lucky wheel, online and offline gifts, chest room, leaderboard
    RewardPanels::Register();
}
