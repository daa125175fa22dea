#pragma once
// What a UI control learns about one pointer (a finger or the mouse) when the UI system hands it
// an event. Positions are screen pixels with the origin at the lower-left corner, y up.
// Pointer ids: negative for the mouse (hover is kept between presses), 0 and up for touches.
#include <cstdint>

#include "engine/core/Math.h"

class GameObject;

enum class PointerPhase : int32_t { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// Bits of IPointerHandler::PointerEvents().
enum PointerEvent : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kScroll = 1u << 9,
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};       // now
    Vec2 delta{0.f};          // since the previous event of this pointer
    Vec2 pressPosition{0.f};  // where it went down
    Vec2 scrollDelta{0.f};    // wheel steps (kScroll only)
    // The objects involved; valid during the call only.
    GameObject* hit = nullptr;           // topmost element under the pointer now
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this in OnInitializePotentialDrag to get drags from the first
    // movement (joysticks, sliders) instead of after the drag threshold.
    bool useDragThreshold = true;
};
