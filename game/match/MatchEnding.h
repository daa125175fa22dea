#pragma once
// What every ending of a classic match shares: the participants it lists (every bot hider, in
// order) and the analytics event named after the outcome, with the level and the map's name.
#include <string>
#include <vector>

class GameController;
class IProp;

class MatchEnding {
public:
    static constexpr int kWinCoins = 100;

    static std::vector<IProp*> Participants(const GameController& controller);
    static void LogOutcome(const GameController& controller, const std::string& outcome);
};
