#pragma once
// Connects the classic match to the game: the character templates (player, bot hider, bot
// hunter, with the tuning of config/characters.json), the controller of the classic gameplay
// scene, and the game manager's hand-over once a level has loaded (GameController::Init).
// Call RegisterAll once the designer data is loaded, before the first level loads.
class MatchRegistration {
public:
    static void RegisterAll();
    // The templates alone (tests, tools). False, logged, when the character tuning cannot be used.
    static bool RegisterTemplates();
    // The classic scene's controller with its map container and camera controller; the scene's
    // builder calls it after the game camera exists.
    static void BuildController();
};
