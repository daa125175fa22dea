/*
 * Sets one axis of its own rectangle per call to the minimum or preferred size that LayoutUtility
 * reports for that same rectangle; an unconstrained axis is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::MinSize(rt, axis) : LayoutUtility::PreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}
