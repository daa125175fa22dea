#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle by anchors, a pivot, a size
// and an anchored position. It sits beside the object's Transform (which it never replaces):
// the rectangle owns the local x and y of the Transform, writing the pivot's place there, while
// z, rotation and scale stay the Transform's own. Code that moves a UI object through its
// Transform (a tween of the local position, SetPosition in screen pixels) is honoured: the move
// becomes the new anchored position at the next read. A resized parent keeps the anchored
// position and moves the Transform, as anchors promise. See engine/ui/README.md.
//
// Units: local units are canvas units (1080 wide at the reference resolution); world space of a
// screen-space canvas is screen pixels, origin at the lower-left corner, y up.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

class Canvas;

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };
enum class RectEdge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform final : public Component {
public:
    bool IsBehaviour() const override { return false; }

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    // Anchors are fractions of the parent's rectangle ([0, 1] each axis); pivot is a fraction of
    // this rectangle. Defaults: anchors and pivot at the centre, size 100 x 100.
    Vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 v);  // keeps the anchored position, so the rectangle moves
    // Size beyond the distance between the anchors (the size itself when they meet).
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v);
    // The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);
    Vec3 localScale() const;
    void SetLocalScale(const Vec3& s);

    // Sets the size on one axis, keeping the anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors this axis to one edge of the parent and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // --- the computed rectangle ---
    // In local units, relative to the pivot (a centred 100 x 100 rect is (-50, -50, 100, 100)).
    Rect rect() const;
    // In canvas units, origin at the lower-left corner of the root canvas (a full-screen panel
    // of a 1080 x 1920 canvas is (0, 0, 1080, 1920)); the bounds when rotated.
    Rect RectInCanvas() const;
    // In screen pixels; the bounds when rotated.
    Rect ScreenRect() const;
    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    std::array<Vec3, 4> GetLocalCorners() const;
    // A screen point in local units relative to the pivot; false when the rectangle is
    // collapsed (scale 0) and no point maps.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    RectTransform* parentRect() const;
    // The canvas this rectangle draws in: the nearest Canvas on it or above it (nullptr outside).
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Brings the Transforms of this rectangle and everything under it up to date. Every setter
    // does this; the UI system does it for each canvas once a frame.
    void SyncTree();
    // Brings this rectangle and its ancestors up to date (before reading world positions).
    void SyncUp() const;

private:
    friend class Canvas;
    // Adopts a move made through the Transform, then writes the pivot's place.
    void Sync() const;
    void SyncWith(const Rect& parentRect) const;  // Sync, given the parent's rectangle
    // The whole tree with each rectangle worked out once, from its parent's (a tree of depth d
    // would otherwise work out each of its parents' rectangles again, d times per node).
    void SyncTreeWith(const Rect& parentRect);
    Rect RectIn(const Rect& parentRect) const;  // rect() given the parent's rectangle
    // The point of the parent's rectangle the anchored position is measured from.
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectValue() const;
    void Changed();  // after a setter: write this and the children

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100.f};
    mutable Vec2 _anchoredPosition{0.f};
    // What Sync last wrote, to tell our writes from someone else's.
    mutable Vec2 _writtenLocal{0.f};
    mutable Vec2 _writtenReference{0.f};
    mutable Ref<Transform> _syncedParent;
    mutable bool _synced = false;
    bool _canvasRoot = false;  // a root canvas places itself on the screen
};
