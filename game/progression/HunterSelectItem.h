#pragma once
// One tile of the hunter selection: the outfit's figure on a state-coloured background, a check
// mark on the equipped one, and on locked ones either a padlock ("LOCKED") or, for the outfit
// being earned, its progress bar. Pressing an owned tile equips it; locked tiles do not react.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class HunterSkinConfig;
class ZEButton;

class HunterSelectItem : public ZEBehaviour {
public:
    Ref<RectTransform> icon;  // the outfit's figure
    Ref<Image> bg;
    Color notUnlockedBg = Colors::FromHex(0x34376b);
    Color unlockedBg = Colors::FromHex(0x4a4e94);
    Color selectedBg = Colors::FromHex(0x2f8f48);
    std::vector<Ref<GameObject>> selected;
    Ref<GameObject> locked, lockedText, progress;
    Ref<Image> progressFill;
    Ref<Text> progressText;
    Ref<ZEButton> btn;

    // `skinConfig` is owned by the configuration. The button appears after `animDelay` seconds of
    // real time.
    void Init(const HunterSkinConfig* skinConfig, float animDelay);
    void Select();
    void UpdateStatus();
    const HunterSkinConfig* skinConfig() const { return _skinConfig; }

    static HunterSelectItem* Build(GameObject& root);  // the tile's template

private:
    const HunterSkinConfig* _skinConfig = nullptr;
};
