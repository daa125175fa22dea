/*
 * Lays children out one axis at a time. CalculateLayoutInput adds up the children's sizes along
 * the row, or takes the largest across it, and stores the totals; SetLayout reads those totals to
 * share out the rectangle's actual size. For a given axis the calculation must therefore run
 * first, and again after children or settings change. Both gather children and sizes through the
 * same helpers, so they agree on who takes part.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (rt && LayoutUtility::TakesPart(rt)) out.push_back(rt);
    }
    if (_reverse) std::reverse(out.begin(), out.end());
    return out;
}

void LayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                             float& flexible) const {
    if (!_control[axis]) {
        // An uncontrolled child asks for exactly its current size, so it neither shrinks nor
        // grows.
        min = preferred = child->sizeDelta()[axis];
        flexible = 0.f;
    } else {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows, while SetLayout keeps their own size
    // inside it.
    if (_forceExpand[axis]) flexible = std::max(flexible, 1.f);
}

float LayoutGroup::Alignment(int axis) const {
    return axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignmentFromTop(_childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = RectTransform::Of(gameObject())->rect().size()[axis];
    // Leading padding plus a share of the slack: size 300, content 100 and padding 10 on both
    // sides leave 180, so an alignment of 0.5 starts at 100.
    return (axis == 0 ? _padding.left : _padding.top) + (available - required) * Alignment(axis);
}

void LayoutGroup::Place(RectTransform* child, int axis, float pos, float size) const {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = axis == 0 ? _padding.horizontal() : _padding.vertical();
    // True for the width of a column and for the height of a row.
    const bool across = _vertical != (axis == 1);  // this axis runs across the row
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.f;
    const auto children = Children();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(totalMin, min + pad);
            totalPreferred = std::max(totalPreferred, preferred + pad);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop adds spacing after each child, but n children have n - 1 gaps. An empty group
        // skips this and asks for its padding alone.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = std::max(totalMin, totalPreferred);
    _totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetLayout(int axis) {
    const float size = RectTransform::Of(gameObject())->rect().size()[axis];
    const bool across = _vertical != (axis == 1);
    const float pad = axis == 0 ? _padding.horizontal() : _padding.vertical();
    const float inner = size - pad;
    const auto children = Children();
    if (across) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // An inflexible child stops at its preferred size, a flexible one fills the inner
            // space, and neither goes below its minimum: inner 180, min 50 and preferred 100 give
            // 100 or 180. The inner max keeps the upper bound from falling below the lower one,
            // which std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0.f ? size : preferred));
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                Place(child, axis, start, required);
            } else {
                const float own = child->sizeDelta()[axis];
                Place(child, axis, start + (required - own) * Alignment(axis), own);
            }
        }
        return;
    }
    float pos = axis == 0 ? _padding.left : _padding.top;
    float flexibleShare = 0.f;
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0.f) {
        // With nobody to take the surplus, the whole row is shifted by the alignment. StartOffset
        // adds the padding itself, so it is taken out of the total here.
        if (_totalFlexible[axis] == 0.f)
            pos = StartOffset(axis, _totalPreferred[axis] - pad);
        else
            flexibleShare = surplus / _totalFlexible[axis];
    }
    float minToPreferred = 0.f;
    // Between the two totals children grow in step: totals 100 and 200 at size 150 give 0.5, so a
    // child with min 40 and preferred 80 gets 60. Below the minimum the factor stays 0 and the row
    // overflows. The test above avoids dividing by zero.
    if (_totalMin[axis] != _totalPreferred[axis])
        minToPreferred = Mathf::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        // A surplus of 60 over a total flexibility of 3 is 20 per unit, so a child with
        // flexibility 2 gains 40.
        const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleShare;
        if (_control[axis]) {
            Place(child, axis, pos, childSize);
        } else {
            const float own = child->sizeDelta()[axis];
            // The child keeps its size and is aligned within its slot: 50 in a slot of 80 at 0.5
            // moves by 15.
            Place(child, axis, pos + (childSize - own) * Alignment(axis), own);
        }
        pos += childSize + _spacing;
    }
}
