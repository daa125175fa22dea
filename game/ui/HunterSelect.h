#pragma once
// A hunter tile of the role choice: the outfit's figure and an ad mark when the pick costs a
// rewarded ad. The tile is its own button; it pops in when set up.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class HunterSkinConfig;
class ZEButton;

class HunterSelect : public ZEBehaviour {
public:
    static constexpr Vec2 kSize{440.f, 430.f};  // canvas units

    Ref<RectTransform> icon;  // the outfit's figure
    Ref<GameObject> adsIcon;
    Ref<ZEButton> btn;

    // `config` belongs to the catalogue. Free: the pick needs no ad.
    void Init(const HunterSkinConfig* config, std::function<void(const HunterSkinConfig*)> onSelected,
              bool isFree);
    // Free, the pick at once (and the free pick is spent); otherwise after the rewarded ad
    // "SelectHunter".
    void Select();
    const HunterSkinConfig* hunterSkinConfig() const { return _hunterSkinConfig; }
    bool isFree() const { return _isFree; }

    static HunterSelect* Build(GameObject& root);  // the tile's template

private:
    std::function<void(const HunterSkinConfig*)> _onSelected;
    const HunterSkinConfig* _hunterSkinConfig = nullptr;
    bool _isFree = false;
};
