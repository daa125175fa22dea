/*
 * Decides when a reward popup is due and hands it to the GUIManager popup queue instead of opening
 * it directly. The start-up path uses up the stamp GameManager kept from loading; the win path
 * turns the level number into a score and queues two popups in order.
 */
#include "game/progression/RewardOffers.h"

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/RewardClock.h"
#include "game/ui/GUIManager.h"

bool RewardOffers::ShouldOfferOfflineReward(const DateTime& lastLogOut, const DateTime& now) {
    // A stamp in the future (a clock set back) is no time away.
    return RewardClock::SecondsBetween(lastLogOut, now) >= kOfflineGiftAfterSeconds;
}

bool RewardOffers::LevelHasKey(int level) { return level >= kFirstKeyLevel && level % 2 == 0; }

int RewardOffers::LevelScore(int level) {
    // Integer division gives the steps: levels 1 to 5 score 20, level 6 scores 25, and level 41
    // reaches the cap with 20 + 8 * 5 = 60. A level below 1 counts as level 1.
    const int steps = std::max(0, level - 1) / kScoreStepLevels;
    return std::min(kMaxLevelScore, kBaseLevelScore + steps * kScoreStep);
}

bool RewardOffers::OfferOnStart() {
    auto gm = Singleton<GameManager>::Instance();
    if (!gm || !gm->launchLogOut) return false;
    // Copied out first, because the reset below destroys the stored stamp.
    const DateTime lastLogOut = *gm->launchLogOut;
    gm->launchLogOut.reset();  // once a launch, due or not
    if (!ShouldOfferOfflineReward(lastLogOut, DateTime::Now())) return false;
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return false;
    gui->AddPopupQueue([] { PopupOfflineReward::Show(); });
    return true;
}

void RewardOffers::OfferAfterWin(int level) {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    const int score = LevelScore(level);
    gui->AddPopupQueue([score] { PopupLeaderboard::Show(score); });
    // Checked when its turn comes: the keys are those held then.
    gui->AddPopupQueue([] {
        // When Show() returns false no popup is there to move the queue on, so it is moved on
        // here; otherwise later popups could be left waiting.
        if (!PopupChestRoom::Show())
            if (auto manager = Singleton<GUIManager>::Instance()) manager->CheckPopupQueue();
    });
}
