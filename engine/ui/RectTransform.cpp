/*
 * Keeps two descriptions of one place in step: the anchored position held here and the local
 * position held by the Transform. SyncWith is the centre of it: it compares the Transform with
 * what was last written, adopts any outside move, then writes the place the anchors ask for.
 * Setters sync, change their fields and sync the subtree again; reads of world corners sync the
 * ancestors first. That is why const reads may write to the Transform and to the mutable fields.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

// Sections: synchronisation with the Transform · setters · computed rectangles · hierarchy

namespace {
Vec2 XY(const Vec3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

// --- synchronisation with the Transform ------------------------------------------------------

Rect RectTransform::ParentRectValue() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The pivot picks a point between the two anchors. In a parent spanning -50 to 50, anchors 0 and 1
// with pivot 0.5 give 0; both anchors at 1 give 50 whatever the pivot.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 lo = parent.min() + parent.size() * _anchorMin;
    const Vec2 hi = parent.min() + parent.size() * _anchorMax;
    return lo + (hi - lo) * _pivot;
}

void RectTransform::Sync() const {
    if (_canvasRoot) return;
    SyncWith(ParentRectValue());
}

void RectTransform::SyncWith(const Rect& parentRect) const {
    if (_canvasRoot) return;
    Transform* t = transform();
    const Vec2 reference = AnchorReference(parentRect);
    const Vec2 current = XY(t->localPosition());
    Transform* parent = t->parent();
    if (!_synced) {
        // A new rectangle keeps its object where it stands.
        _anchoredPosition = current - reference;
    } else if (_syncedParent.get() != parent) {
        // Re-parented: with the local position kept the anchored position is kept too; with
        // the world position kept, it is measured again in the new parent.
        if (current != _writtenLocal) _anchoredPosition = current - reference;
    } else if (current != _writtenLocal) {
        // Measured from the old reference, because the parent may have been resized since. With
        // the last write at 60 from reference 50, a move to 70 gives an anchored position of 20;
        // if the reference is now 80, the object lands at 100.
        _anchoredPosition = current - _writtenReference;  // moved through the Transform
    }
    const Vec2 wanted = reference + _anchoredPosition;
    if (wanted != current) t->SetLocalPosition(Vec3(wanted, t->localPosition().z));
    // These three records must match what the Transform now holds, or the next sync would take
    // this write for an outside move.
    _writtenLocal = wanted;
    _writtenReference = reference;
    _syncedParent = parent;
    _synced = true;
}

void RectTransform::SyncUp() const {
    // Ancestors go first, since each rectangle's place is worked out from its parent's and world
    // positions build on all the Transforms above.
    if (const RectTransform* p = parentRect()) p->SyncUp();
    Sync();
}

void RectTransform::SyncTree() { SyncTreeWith(_canvasRoot ? Rect{} : ParentRectValue()); }

void RectTransform::SyncTreeWith(const Rect& parentRect) {
    SyncWith(parentRect);
    // Passed down so that a child need not walk up the tree for its parent's size. For a root
    // canvas the parent is empty, which leaves sizeDelta as the whole size.
    const Rect mine = RectIn(parentRect);
    // What is switched off is brought up to date when it is switched on again (the UI system
    // lays out every frame, and a read of its corners syncs upwards first).
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->SyncTreeWith(mine);
}

void RectTransform::Changed() { SyncTree(); }

// --- setters ---------------------------------------------------------------------------------
// Each one first adopts a pending move made through the Transform, so it is not lost.

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == _anchorMin) return;
    Sync();
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == _anchorMax) return;
    Sync();
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == _pivot) return;
    Sync();
    _pivot = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == _sizeDelta) return;
    Sync();
    _sizeDelta = v;
    Changed();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

// Moving a rectangle leaves its children's places inside it alone: only its own Transform moves.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Syncs before comparing: a pending move through the Transform changes the anchored position,
    // and comparing with the stale value could wrongly skip the write.
    Sync();
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Sync();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner and leaves the upper-right one. With size 100, pivot 0.5 and
    // position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the far
    // corner stays at 10 + 40 = 50. The read of offsetMin() also adopts a pending move.
    const Vec2 offset = v - offsetMin();
    if (offset == Vec2(0.f)) return;
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vec2(1.f) - _pivot);
    Changed();
}

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vec2(1.f) - _pivot); }

void RectTransform::SetOffsetMax(Vec2 v) {
    // The mirror case: growth goes to the upper right, and the pivot moves by its own share of it
    // so that offsetMin stays put.
    const Vec2 offset = v - offsetMax();
    if (offset == Vec2(0.f)) return;
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Changed();
}

Vec3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(const Vec3& s) { transform()->SetLocalScale(s); }

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = static_cast<int>(axis);
    // With a parent 400 wide and anchors 0 and 1 the span is 400, so a wanted size of 300 stores a
    // sizeDelta of -100.
    const float span = ParentRectValue().size()[a] * (_anchorMax[a] - _anchorMin[a]);
    Vec2 delta = _sizeDelta;
    delta[a] = size - span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    Sync();
    Vec2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta, pos = _anchoredPosition;
    min[a] = max[a] = fromEnd ? 1.f : 0.f;
    delta[a] = size;
    // The position is that of the pivot, measured from the edge. On the right edge, inset 10, size
    // 100 and pivot 0.5 give -60, so the rectangle covers -110 to -10. The other axis is not
    // touched.
    pos[a] = fromEnd ? -inset - size * (1.f - _pivot[a]) : inset + size * _pivot[a];
    if (min == _anchorMin && max == _anchorMax && delta == _sizeDelta && pos == _anchoredPosition) return;
    // All four fields change before the single Changed() call, so the Transform is never written
    // from a half-updated set.
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = delta;
    _anchoredPosition = pos;
    Changed();
}

// --- computed rectangles ---------------------------------------------------------------------

Rect RectTransform::rect() const { return RectIn(_canvasRoot ? Rect{} : ParentRectValue()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 span = parent.size() * (_anchorMax - _anchorMin);
    const Vec2 size = span + _sizeDelta;
    // The pivot is the local origin, so the corner lies at minus the pivot's share of the size.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec3(r.xMin(), r.yMin(), 0.f), Vec3(r.xMin(), r.yMax(), 0.f), Vec3(r.xMax(), r.yMax(), 0.f),
            Vec3(r.xMax(), r.yMin(), 0.f)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // The corners go through the Transform's matrix, which may be out of date until the ancestors
    // are synced.
    SyncUp();
    auto corners = GetLocalCorners();
    const Transform* t = transform();
    for (Vec3& c : corners) c = t->TransformPoint(c);
    return corners;
}

namespace {
Rect Bounds(const std::array<Vec3, 4>& corners) {
    Vec2 lo(corners[0].x, corners[0].y), hi = lo;
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c.x, c.y));
        hi = glm::max(hi, Vec2(c.x, c.y));
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

Rect RectTransform::ScreenRect() const { return Bounds(GetWorldCorners()); }

Rect RectTransform::RectInCanvas() const {
    Canvas* root = rootCanvas();
    if (!root) return ScreenRect();
    const RectTransform* rootRect = root->rectTransform();
    auto corners = GetWorldCorners();
    const Mat4 toCanvas = rootRect->transform()->worldToLocalMatrix();
    for (Vec3& c : corners) c = Vec3(toCanvas * Vec4(c, 1.f));
    Rect r = Bounds(corners);
    const Rect canvasRect = rootRect->rect();
    // Canvas-local coordinates start at the canvas's pivot. On a canvas 1080 wide with a centred
    // pivot, x is -540 at the left edge, and subtracting it gives 0.
    r.x -= canvasRect.x;
    r.y -= canvasRect.y;
    return r;
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    SyncUp();
    const Transform* t = transform();
    const Mat4& m = t->localToWorldMatrix();
    // A matrix that is nearly singular has no usable inverse. The determinant multiplies the three
    // scales, so a uniform world scale under 0.0001 counts as collapsed.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    // The screen point is taken at the depth of this object's own position, then brought back into
    // local space.
    const Vec3 p = Vec3(glm::inverse(m) * Vec4(screen, t->position().z, 1.f));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vec2(p.x, p.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

// --- hierarchy -------------------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}
