#pragma once
// A prop tile of the role choice: the prop's picture and name, and an ad mark when the pick
// costs a rewarded ad. The tile is its own button; it pops in when set up.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class PropConfig;
class ZEButton;

class PropSelect : public ZEBehaviour {
public:
    static constexpr Vec2 kSize{440.f, 430.f};  // canvas units

    Ref<Image> icon;
    Ref<Text> propName;
    Ref<GameObject> adsIcon;
    Ref<ZEButton> btn;

    // `propConfig` belongs to the catalogue. Free: the pick needs no ad.
    void Init(const PropConfig* propConfig, std::function<void(const PropConfig*)> onSelected, bool isFree);
    // The tile's operation: free, the pick at once (and the free pick is spent); otherwise after
    // the rewarded ad "SelectHider".
    void Select();
    const PropConfig* propConfig() const { return _propConfig; }
    bool isFree() const { return _isFree; }

    static PropSelect* Build(GameObject& root);  // the tile's template

private:
    std::function<void(const PropConfig*)> _onSelected;
    const PropConfig* _propConfig = nullptr;
    bool _isFree = false;
};
