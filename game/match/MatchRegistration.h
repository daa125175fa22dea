#pragma once
// The classic match's pieces that RegisterMatch connects to the game: the character templates
// (player, bot hider, bot hunter, with the tuning of config/characters.json) and the controller
// of the classic gameplay scene.
class GameObject;
class InGameCameraController;

class MatchRegistration {
public:
    // The templates alone (tests, tools), with the character tuning of the loaded designer data.
    static void RegisterTemplates();
    // The classic scene's controller with its map container and camera controller; the scene's
    // builder calls it after the game camera exists.
    static void BuildController();
    // The gameplay camera's controller on a match controller's object (the collect mode's too):
    // the scene's main camera with its obstruction fader on the obstacle layer, the kill camera's
    // layer hidden from the usual view.
    static InGameCameraController* AddCameraController(GameObject& go);
};
