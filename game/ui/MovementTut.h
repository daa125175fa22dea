#pragma once
// The first level's "drag to move" hint on the hider play screen. At the first touch on the play
// area (where nothing of the interface but the joystick's drag area lies) it fades out over half
// a second, then switches its object off; it reacts once.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ZEBehaviour.h"

class MovementTut : public ZEBehaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;

    Ref<CanvasGroup> canvasGroup;  // the hint's graphic

    void Update() override;
};
