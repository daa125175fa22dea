/*
 * Answers what size a rectangle asks for on one axis by trying two sources in turn. An enabled
 * LayoutElement is asked first through Override; if it leaves the value unset, Own takes the
 * largest request of the object's enabled group and text. Group totals are read as they stand, so
 * the group must have calculated its input for that axis beforehand.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {
enum class Kind { Min, Preferred, Flexible };

const LayoutElement* ElementOf(const RectTransform* rect) {
    const auto* e = rect->gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

float Override(const LayoutElement* e, Kind kind, int axis) {
    // A negative result means "not set", and Size then falls through to Own.
    if (!e) return -1.f;
    switch (kind) {
        case Kind::Min:
            return axis == 0 ? e->minWidth : e->minHeight;
        case Kind::Preferred:
            return axis == 0 ? e->preferredWidth : e->preferredHeight;
        default:
            return axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    }
}

float Own(const RectTransform* rect, Kind kind, int axis) {
    float v = 0.f;
    const GameObject* go = rect->gameObject();
    if (const auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
        v = std::max(v, kind == Kind::Min         ? group->totalMinSize(axis)
                        : kind == Kind::Preferred ? group->totalPreferredSize(axis)
                                                  : group->totalFlexibleSize(axis));
    }
    // Text only has a say in the preferred size; its min and flexible sizes stay 0 unless a group
    // or element gives one.
    if (const auto* text = go->GetComponent<Text>(); text && text->enabled() && kind == Kind::Preferred)
        v = std::max(v, axis == 0 ? text->preferredWidth() : text->preferredHeight());
    return v;
}

float Size(const RectTransform* rect, Kind kind, int axis) {
    const float o = Override(ElementOf(rect), kind, axis);
    // Zero is a real override: a preferredWidth of 0 hides a text's 200, while -1 lets the 200
    // through.
    return o >= 0.f ? o : Own(rect, kind, axis);
}
}  // namespace

float LayoutUtility::MinSize(const RectTransform* rect, int axis) { return Size(rect, Kind::Min, axis); }

float LayoutUtility::PreferredSize(const RectTransform* rect, int axis) {
    // A min of 120 with a preferred of 80 gives 120.
    return std::max(MinSize(rect, axis), Size(rect, Kind::Preferred, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform* rect, int axis) {
    return Size(rect, Kind::Flexible, axis);
}

bool LayoutUtility::TakesPart(const RectTransform* rect) {
    if (!rect->gameObject()->activeInHierarchy()) return false;
    const LayoutElement* e = ElementOf(rect);
    return !(e && e->ignoreLayout);
}
