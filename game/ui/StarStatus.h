#pragma once
// One star icon of the collect-mode play screen: an empty star until claimed, then a full star
// with a tick, popping once at the moment it becomes claimed.
//
// Objects: StarStatus (the icon), StarStatus/Tick.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/ZEBehaviour.h"

class StarStatus : public ZEBehaviour {
public:
    static constexpr const char* kTemplateName = "StarStatus";
    static constexpr float kSize = 96.f;  // canvas units
    static constexpr float kPopDownScale = 0.9f;
    static constexpr float kPopDownSeconds = 0.15f;
    static constexpr float kPopUpSeconds = 0.3f;

    Ref<Image> icon;
    std::string notClaim = "star_off";  // sprites
    std::string claimed = "star";
    Ref<GameObject> tick;

    bool IsClaimed() const { return _isClaimed; }
    // Shows the claimed or the empty star; the change to claimed pops the icon.
    void SetStatus(bool isClaimed);

    static StarStatus* Build(GameObject& root);

private:
    bool _isClaimed = false;
};
