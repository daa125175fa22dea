#pragma once
// The collect mode's pieces that RegisterCollect connects to the game: its templates (the
// player and the bot hiders with their scan markers, the bot hunter with its scan volume and
// vision fan, the star) and the controller of the collect gameplay scene.
class CollectRegistration {
public:
    static constexpr const char* kPlayerTemplate = "CollectPlayer";
    static constexpr const char* kBotHiderTemplate = "CollectBotHider";
    static constexpr const char* kBotHunterTemplate = "CollectBotHunter";
    static constexpr const char* kStarTemplate = "Star";
    static constexpr const char* kStarModel = "models/map/star";

    // The templates alone (tests, tools), with the character tuning of the loaded designer data.
    static void RegisterTemplates();
    // The collect scene's controller with its map container and camera controller; the scene's
    // builder calls it after the game camera exists.
    static void BuildController();
};
