#pragma once
// The map-progress bar: how far the player is through the run of levels played on the current
// map, one step per level, with the next map's picture at its end. Init places the bar for a
// level; UpdateProgress fills one more step (a won level) and tells whether that completes the
// run. Shown by the main screen, the victory screen and the lose screen.
//
//   progress->Init(level);
//   sequence.Append(progress->UpdateProgress([](bool runCompleted) { ... }));
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class MapConfig;

class LevelProgress : public ZEBehaviour {
public:
    static constexpr float kFillSeconds = 1.f;  // one step of the bar

    Ref<RectTransform> background;           // the bar's rectangle; its width is split in steps
    Ref<HorizontalLayoutGroup> layoutGroup;  // holds the split lines
    const Template<RectTransform>* splitLineTemplate = nullptr;  // one split line (zero width in the row)
    Ref<Image> fill;            // horizontal fill: wins made / levels in the run
    Ref<Image> nextMapPreview;  // the next map's picture

    void Init(int level);
    // Tweens the fill one step on (over kFillSeconds, OutQuad) and then calls onComplete with
    // true when this step completes the map's run. The progress itself does not move: a second
    // call animates the same step again. An empty tween before Init.
    Tween UpdateProgress(std::function<void(bool isProgressCompleted)> onComplete);

    // Levels of the current map's run still ahead, this one included.
    int NextMapRequired() const { return _currentNextMapInterval - _currentProgress; }
    // The map played after this run; absent before Init or without a catalogue.
    const MapConfig* NextMapConfig() const { return _nextMapConfig; }
    int currentProgress() const { return _currentProgress; }                // wins made in this run
    int currentNextMapInterval() const { return _currentNextMapInterval; }  // levels in this run

    // The bar of `width` canvas units with the preview disc at its right end, centred at
    // `position` in `parent`.
    static LevelProgress* Build(Transform* parent, Vec2 position, float width = 720.f);

private:
    int _currentNextMapInterval = 1;
    int _currentProgress = 0;
    const MapConfig* _nextMapConfig = nullptr;  // owned by the configuration
};
