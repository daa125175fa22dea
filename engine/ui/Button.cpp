/*
 * Turns a pointer click into onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}
