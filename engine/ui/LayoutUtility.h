#pragma once
// The sizes a layout row reads from a child, axis 0 horizontal and 1 vertical: a LayoutElement
// where it sets a value, otherwise the largest that the child's own layout group or text asks
// (0 when nothing asks). Preferred is never below min.
#include "engine/ui/RectTransform.h"

class LayoutUtility {
public:
    static float MinSize(const RectTransform* rect, int axis);
    static float PreferredSize(const RectTransform* rect, int axis);
    static float FlexibleSize(const RectTransform* rect, int axis);
    // Takes part in its parent's layout: active, and not marked ignoreLayout.
    static bool TakesPart(const RectTransform* rect);
};
