#pragma once
// The main screen's hunter-outfit button: shows the equipped hunter outfit and opens the hunter
// selection. Follows outfit changes while its screen listens (MainScreen registers it).
//
// Objects (UiQuery paths): SwapHunter (the button), SwapHunter/Icon (the outfit's figure); the
// whole widget with its caption is SwapHunterButton.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class SwapHunterButton : public ZEBehaviour {
public:
    Ref<RectTransform> hunterPreview;  // the equipped outfit's figure
    Ref<ZEButton> button;

    void ChangeHunter();  // the button's operation
    void UpdateVisual();
    void RegisterEvent();
    void UnregisterEvent();

    static SwapHunterButton* Build(Transform* parent, Vec2 position);
};
