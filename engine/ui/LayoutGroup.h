#pragma once
// A row or column that places its active children one after another, from the left or from
// the top, `spacing` apart inside `padding`, aligned by childAlignment. With control child size
// on an axis it also sizes them (between their min and preferred sizes, plus a share of the
// space left over by flexibility); force-expand gives every child at least flexibility 1.
// Layout runs in the UI system's late update (after the components' own LateUpdate), or at
// once through LayoutRebuilder. Placing a child anchors it to the group's upper-left corner.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    bool vertical() const { return _vertical; }

    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlSize(bool width, bool height) {
        _control[0] = width;
        _control[1] = height;
    }
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpand(bool width, bool height) {
        _forceExpand[0] = width;
        _forceExpand[1] = height;
    }
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { _reverse = v; }

    // What the group asks of its own parent, from the last CalculateLayoutInput.
    float totalMinSize(int axis) const { return _totalMin[axis]; }
    float totalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float totalFlexibleSize(int axis) const { return _totalFlexible[axis]; }

    // Bottom-up: the sizes asked on `axis` from the children's. Then top-down: place them.
    void CalculateLayoutInput(int axis);
    void SetLayout(int axis);

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    std::vector<RectTransform*> Children() const;
    void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                    float& flexible) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float Alignment(int axis) const;
    void Place(RectTransform* child, int axis, float pos, float size) const;

    bool _vertical;
    RectOffset _padding;
    float _spacing = 0.f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _control[2] = {false, false};
    bool _forceExpand[2] = {false, false};
    bool _reverse = false;
    float _totalMin[2] = {0.f, 0.f};
    float _totalPreferred[2] = {0.f, 0.f};
    float _totalFlexible[2] = {0.f, 0.f};
};
