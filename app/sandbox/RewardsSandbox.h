#pragma once
// The rewards sandbox: one reward popup over a room, in a state worth looking at, with the save
// kept in a throw-away store so the player's record is never touched (`--popup NAME`):
//   daily (default)  the calendar with three days claimed and the fourth waiting
//   daily-wait       today's reward claimed: the countdown to midnight and the skip button
//   wheel            the lucky wheel, ready for its free spin
//   wheel-spin       the wheel half a second into its spin
//   online, online-wait, offline   the two gifts
//   chest            the chest room with two chests opened and a key left
//   chest-peek       the keys spent: the chests left show what they held
//   leaderboard      the board climbing to the next tier
//   buttons          the main screen's reward buttons and the key bar
#include <string>
#include <vector>

#include "app/sandbox/Sandboxes.h"

class RewardsSandbox {
public:
    static bool Build(const SandboxOptions& options);
    static std::vector<std::string> PopupNames();
};
