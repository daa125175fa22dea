#pragma once
// What both endings of a collect match share: the participants the result screens list (every
// bot hider, in order) and the analytics event of the outcome, with the level and the map's name.
#include <string>
#include <vector>

class CollectGameController;
class IProp;

class CollectMatchEnding {
public:
    static constexpr int kWinCoins = 100;
    static constexpr float kVictorySeconds = 2.f;  // the celebration before the victory screen
    static constexpr float kLoseSeconds = 1.5f;    // the disappointment before the lose screen

    static std::vector<IProp*> Participants(const CollectGameController& controller);
    static void LogOutcome(const CollectGameController& controller, const std::string& event);
};
