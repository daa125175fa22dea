#pragma once
// Clips everything under this object, for drawing and for pointers, to this object's
// rectangle (a scroll view's viewport). Masks nest by intersection; the clip is the
// rectangle's screen bounds, so a rotated mask clips to its bounding box.
#include "engine/core/Component.h"

class RectMask final : public Component {};
