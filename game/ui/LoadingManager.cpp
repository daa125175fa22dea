#include "game/ui/LoadingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameLinks.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

void LoadingManager::SetSceneAction(SceneIndex scene, std::function<void()> action) {
    _sceneLoadedSpecialAction[scene] = std::move(action);
}

void LoadingManager::LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction) {
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    if (auto* ev = CoreEvents::Instance()) ev->OnStartLoadScene.Dispatch();
    StartRoutine(LoadRoutine(type));
}

bool LoadingManager::FirstAppOpenAdShown() { return GameLinks::Get().firstAppOpenAdShown(); }

bool LoadingManager::MapLoaded() const {
    auto gm = Singleton<GameManager>::Instance();
    return gm && gm->IsMapLoaded();
}

Routine LoadingManager::LoadRoutine(SceneIndex type) {
    co_await Wait(kStartDelay);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(static_cast<int>(type));
    if (!op) {
        Log::Error("[LoadingManager] scene " + std::string(ToString(type)) + " is not registered");
        co_return;
    }
    _operation = op;
    op->SetAllowSceneActivation(false);

    float waitingForAoa = 0.f;
    bool holdLifted = false;  // once lifted it stays lifted for this load
    while (!op->isDone()) {
        Ref<GUIManager> gui = Singleton<GUIManager>::Instance();
        if (gui && gui->loadingUi) gui->loadingUi->Progress(op->progress(), kProgressSpeed);
        holdLifted = holdLifted || FirstAppOpenAdShown() || !GameManager::EnableAds();
        // Real frame time: the hold is for an ad, whatever the game's time scale.
        if (!holdLifted) waitingForAoa += Time::unscaledDeltaTime();
        if (op->progress() >= kActivationProgress && (holdLifted || waitingForAoa > kAppOpenAdHold))
            op->SetAllowSceneActivation(true);
        co_await NextFrame();
    }

    co_await Until([this] { return MapLoaded(); });
    // Assets are counted references released by their owners: nothing is left to collect here.
    if (auto gui = Singleton<GUIManager>::Instance(); gui && gui->loadingUi)
        gui->loadingUi->Progress(1.f, kFinishSpeed);
    co_await Wait(kFinishPause);

    if (_operation == op) _operation.reset();
    if (auto* ev = CoreEvents::Instance()) ev->OnFinishLoadScene.Dispatch();
    auto it = _sceneLoadedSpecialAction.find(type);
    if (it != _sceneLoadedSpecialAction.end() && it->second) {
        // A copy: the action may store a new one for this scene.
        std::function<void()> action = it->second;
        action();
    }
}
