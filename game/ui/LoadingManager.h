#pragma once
// Loads a gameplay scene behind the loading overlay: raises OnStartLoadScene (the overlay
// shows), loads the scene with its activation held back while the first app-open ad may still
// appear (at most kAppOpenAdHold seconds, not at all with ads off), waits for the level's map,
// raises OnFinishLoadScene (the overlay hides) and runs the action stored for that scene.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class LoadingManager : public Singleton<LoadingManager> {
public:
    static constexpr float kStartDelay = 0.1f;    // seconds of game time before the load begins
    static constexpr float kAppOpenAdHold = 6.f;  // seconds of real frame time, at most
    static constexpr float kActivationProgress = 0.9f;
    static constexpr float kProgressSpeed = 0.15f;  // bar units per second while loading
    static constexpr float kFinishSpeed = 2.f;      // bar units per second once loaded
    static constexpr float kFinishPause = 0.5f;     // seconds with the full bar

    // Replaces the action run after `scene` loads; an empty action clears it.
    void SetSceneAction(SceneIndex scene, std::function<void()> action);
    // Stores `action` for the scene when given (or when overrideNullAction, even empty), then
    // loads it behind the overlay.
    void LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction);

    // The scene load in progress; absent before the first and after each one ends.
    const std::shared_ptr<AsyncOperation>& currentOperation() const { return _operation; }

    // Whether the first app-open ad has been dealt with (shown, or given up after its last retry),
    // as the services answer it: until then the hold applies whenever ads are enabled.
    static bool FirstAppOpenAdShown();

private:
    Routine LoadRoutine(SceneIndex type);
    bool MapLoaded() const;

    std::unordered_map<SceneIndex, std::function<void()>> _sceneLoadedSpecialAction;
    std::shared_ptr<AsyncOperation> _operation;
};
