#pragma once
// What the game's folders connect at start-up, owned by the engine they were registered on.
//
// How the game is put together: each game folder has one Register function
// (RegisterCore, RegisterMatch, RegisterCharacters, RegisterBots, RegisterUi, ...) that connects
// its scenes' contents, panels, templates and the links it answers (GameLinks). RegisterAll
// (game/RegisterAll.h) calls them all; the app and the test fixture both go through it, so the
// game under test is the game that ships. A new folder adds its Register function and one line
// in RegisterAll; an existing folder edits only its own Register function.
//
// The scenes are the core's (GameScenes); a folder puts its objects into a scene with
// AddToScene, run in order of registration by the scene's builder at the point that scene
// documents (the start-up scene: after the event hub, before the game manager).
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/core/Enums.h"
#include "game/core/GameLinks.h"

class Engine;

class GameRegistry : public EngineSystem {
public:
    using Builder = std::function<void()>;

    // The engine's registry, added to it on first use (outside a frame).
    static GameRegistry& Of(Engine& engine);
    // The running engine's registry; null when none exists or the game was not registered.
    static GameRegistry* Current();

    GameLinks links;
    bool registered = false;  // set by RegisterAll on its first call

    // `build` makes objects in `scene` each time that scene is built.
    void AddToScene(SceneIndex scene, Builder build);
    // Runs the builders added for `scene`, in order of adding (the scene builders call it).
    void BuildSceneContents(SceneIndex scene) const;

private:
    std::unordered_map<SceneIndex, std::vector<Builder>> _sceneContents;
};
