#pragma once
// The classic match's pieces that RegisterMatch connects to the game: the character templates
// (player, bot hider, bot hunter, with the tuning of config/characters.json) and the controller
// of the classic gameplay scene.
class MatchRegistration {
public:
    // The templates alone (tests, tools). False, logged, when the character tuning cannot be used.
    static bool RegisterTemplates();
    // The classic scene's controller with its map container and camera controller; the scene's
    // builder calls it after the game camera exists.
    static void BuildController();
};
