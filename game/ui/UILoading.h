#pragma once
// The loading overlay shown while a scene loads: a full-screen background, a label whose last
// three characters (the dots of "Loading...") appear one by one, and a progress bar that
// glides towards the progress it is told. Lives under the GUIManager's loading layer; `root`
// is switched on and off by GUIManager::StartLoading / FinishLoading.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class UILoading : public ZEBehaviour {
public:
    static constexpr float kDotStep = 0.5f;  // seconds of real time between two dot steps

    Ref<Image> loadingBg;
    Ref<Text> loadingLb;
    Ref<Slider> progressBar;  // 0 to 1
    Ref<GameObject> root;     // the overlay itself; inactive while nothing loads

    // Builds the overlay under `parent` (a full-screen layer), hidden.
    static UILoading* Create(Transform* parent);

    void ChangeLoadingBackground(std::string sprite);
    // The label's full text; the dot routine reveals its last three characters.
    void Write(std::string text);
    // Glides the bar to `p` at `speed` units per second, linearly.
    void Progress(float p, float speed);
    void StartLoading();  // starts the dot routine unless it runs
    void StopLoading();   // stops it and shows the full text again
    bool IsAnimatingText() const { return _textAnimRoutine.IsRunning(); }

private:
    Routine TextAnimRoutine();

    RoutineHandle _textAnimRoutine;
    std::string _fullText;
    Tween _progressTween;
    float _progressTarget = -1.f;
    float _progressSpeed = 0.f;
};
