#pragma once
// When the reward features that nothing else opens are offered, and what a level is worth:
//   - the offline gift: at start-up, once per launch, after at least three hours away;
//   - keys: one lies in every even-numbered level from level 2 on, so three keys, and the
//     chest room, come about every six levels;
//   - after a won level, on leaving the result screen: the leaderboard with the level's score,
//     then the chest room when three keys are held, one after the other through the popup queue.
// The main screen and the result screen call these; the rules are pure so tests read them as tables.
#include <cstdint>

#include "game/core/DateTime.h"

class RewardOffers {
public:
    static constexpr int64_t kOfflineGiftAfterSeconds = 3 * 3600;
    static constexpr int kFirstKeyLevel = 2;
    static constexpr int kBaseLevelScore = 20;  // a won level's score before its bonus
    static constexpr int kScoreStepLevels = 5;  // every this many levels...
    static constexpr int kScoreStep = 5;        // ...a win is worth this much more...
    static constexpr int kMaxLevelScore = 60;   // ...up to this

    static bool ShouldOfferOfflineReward(const DateTime& lastLogOut, const DateTime& now);
    static bool LevelHasKey(int level);
    static int LevelScore(int level);

    // Opens the offline gift when it is due (true). The main screen asks each time it shows; only
    // the first asking of a launch counts, against the log-out stamp the record held when it was
    // loaded (GameManager::launchLogOut, which this uses up).
    static bool OfferOnStart();
    // Queues the leaderboard for the won level, then the chest room if three keys are held.
    static void OfferAfterWin(int level);
};
