#pragma once
// Implemented by a UI component that reacts to pointers. The UI system sends an event to the
// first object, from the element under the pointer up through its parents, that carries an
// enabled component taking that event, and then to every such component on that object.
// PointerEvents() says which events a class takes (bits of PointerEvent); the rest are skipped.
#include <cstdint>

#include "engine/ui/PointerEventData.h"

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual uint32_t PointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    // Down and up on the same control, with no drag taken by another object in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};
