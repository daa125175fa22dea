#pragma once
// A push button: onClick runs when a pointer goes down and comes back up on it, with no drag
// taken elsewhere in between, while it is interactable. Pointer-down, up, enter and exit reach
// every pointer handler on the same object (a press animation beside the button gets them too).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class Button : public Selectable {
public:
    UiEvent<> onClick;

    uint32_t PointerEvents() const override { return Selectable::PointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
};
