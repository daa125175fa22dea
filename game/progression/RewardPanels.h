#pragma once
// Puts the reward popups' templates into the panel catalogue (ConfigManager's uiConfig): daily
// reward, lucky wheel, online and offline gifts, chest room, leaderboard.
class RewardPanels {
public:
    static void Register();
};
