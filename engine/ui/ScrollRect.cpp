/*
 * Scrolls by moving the content's anchored position, while the viewport stays still. Pointer
 * events set positions directly or leave state behind, and LateUpdate carries on from it: a
 * running glide first, otherwise spring-back, inertia and at last the snap. CalculateOffset is the
 * shared rule for the limits: given a planned move, it returns the correction that closes the gap
 * at an edge. Position changes go through SetContentPosition, which guards the locked axes and
 * raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Sections: bounds · dragging · per-frame motion · snapping and positions

namespace {
// Resistance grows with the distance and the result stays below the view's size. Pulling 100 past
// the edge of a view of 1000 gives (1 - 1 / 1.055) * 1000, about 52.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}
Vec2 XY(const Vec3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* ScrollRect::viewport() const {
    // Without an assigned viewport the scroll view's own rectangle serves as one.
    if (RectTransform* v = _viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vec2(0.f);
    // Drops a running glide without calling its onDone.
    _move = {};
    _releasedForSnap = false;
}

// --- bounds ----------------------------------------------------------------------------------

void ScrollRect::UpdateBounds(Bounds& view, Bounds& content) const {
    RectTransform* vp = viewport();
    const Rect vr = vp->rect();
    view = {vr.min(), vr.max()};
    RectTransform* c = _content.get();
    if (!c) {
        content = view;
        return;
    }
    // The content's corners are measured in the viewport's local space, so scale or rotation
    // between the two is taken into account.
    const Mat4 toView = vp->transform()->worldToLocalMatrix();
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& corner : c->GetWorldCorners()) {
        const Vec2 p = XY(Vec3(toView * Vec4(corner, 1.f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view is treated as filling it, around the content's pivot.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vec2 excess = view.size() - size;
    const Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.f) {
            // The added room goes to the side away from the pivot. In a view from -50 to 50,
            // content from -50 to -10 with pivot 0 has centre -30 and excess 60; the centre moves
            // to 0 and the bounds become -50 to 50.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    }
    content = {centre - size * 0.5f, centre + size * 0.5f};
}

// Both edges are tested after adding delta. With a view of 0 to 100 and content of 0 to 300, a
// delta of 20 opens a gap on the left and returns -20. UpdateBounds makes the content at least as
// large as the view, so a gap shows on one side at a time.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.f);
    if (_movement == ScrollMovement::Unrestricted) return offset;
    Bounds view, content;
    UpdateBounds(view, content);
    Vec2 min = content.min, max = content.max;
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = _content.get();
    if (!c) return;
    const Vec2 current = c->anchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    // Listeners hear of real changes only; a drag along a locked axis ends here.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

// --- dragging --------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = Vec2(0.f);
    _move = {};
    _releasedForSnap = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // While one pointer drags, a second finger cannot take the drag over.
    if (!isActiveAndEnabled() || !_content || _dragging) return;
    Vec2 local;
    if (!viewport()->ScreenToLocal(e.position, local)) return;
    _pointerStartLocal = local;
    _contentStart = _content->anchoredPosition();
    _dragging = true;
    _dragPointer = e.pointerId;
    _move = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.pointerId != _dragPointer || !_content) return;
    Vec2 local;
    if (!viewport()->ScreenToLocal(e.position, local)) return;
    // Worked out from the start of the drag, not from the last event, so limits applied on the way
    // add no drift and the content stays under the finger.
    Vec2 position = _contentStart + (local - _pointerStartLocal);
    const Vec2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (_movement == ScrollMovement::Elastic) {
        Bounds view, content;
        UpdateBounds(view, content);
        // The position has just been put back on the edge; this lets it out again by the damped
        // distance. An offset of -100 in a view of 1000 ends about 52 past the edge.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The end of another pointer's drag leaves the running one alone.
    if (e.pointerId != _dragPointer) return;
    _dragging = false;
    _dragPointer = -1000;
    _releasedForSnap = _snap;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !_content) return;
    _move = {};
    Vec2 delta = e.scrollDelta;
    // A vertical-only view scrolls with a sideways wheel too, and the other way round.
    if (_vertical && !_horizontal) {
        // The stronger of the two wheel directions wins.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    } else if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    // A positive y step moves the content down and so shows what lies above.
    Vec2 position = _content->anchoredPosition() - Vec2(-delta.x, delta.y) * _scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (_movement == ScrollMovement::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentPosition(position);
    _releasedForSnap = _snap;
}

// --- per-frame motion ------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (_move.active) {
        _move.elapsed += dt;
        // A duration of zero or less finishes on the first update.
        const float t = _move.duration > 0.f ? Mathf::Clamp01(_move.elapsed / _move.duration) : 1.f;
        // Fast at first, slow at the end: at half the time, 1 - 0.125 = 0.875 of the way is done.
        const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        SetContentPosition(glm::mix(_move.from, _move.to, eased));
        if (t >= 1.f) {
            // The callback is moved out and the glide cleared before the call, so a callback that
            // starts a new ScrollTo does not have it wiped.
            auto done = std::move(_move.onDone);
            _move = {};
            _velocity = Vec2(0.f);
            if (done) done();
        }
        // Keeps the record current, so a drag that follows does not read the glide as a sudden
        // jump in speed.
        _previousPosition = c->anchoredPosition();
        return;
    }
    // A zero time step would divide by zero in the drag speed below.
    if (dt <= 0.f) return;
    // With no planned move, this is how far the content is out of bounds right now.
    const Vec2 offset = CalculateOffset(Vec2(0.f));
    if (!_dragging && (offset != Vec2(0.f) || _velocity != Vec2(0.f))) {
        const Vec2 current = c->anchoredPosition();
        Vec2 position = current;
        for (int a = 0; a < 2; ++a) {
            if (_movement == ScrollMovement::Elastic && offset[a] != 0.f) {
                float speed = _velocity[a];
                // Springs towards the edge; speed carries the motion from frame to frame through
                // _velocity.
                position[a] = Mathf::SmoothDamp(current[a], current[a] + offset[a], speed, _elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                _velocity[a] = speed;
            } else if (_inertia) {
                // The power of dt makes the slowdown independent of the frame rate: two steps of
                // half a second multiply to the same factor as one step of a second.
                _velocity[a] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1.f) _velocity[a] = 0.f;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.f;
            }
        }
        if (_movement == ScrollMovement::Clamped) position += CalculateOffset(position - current);
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        const Vec2 fresh = (c->anchoredPosition() - _previousPosition) / dt;
        // Smooths the finger's speed for use after release. At 60 frames a second each frame takes
        // in about a sixth of the new speed; a frame of 0.1 seconds or more takes all of it.
        _velocity = glm::mix(_velocity, fresh, Mathf::Clamp01(dt * 10.f));
    }
    _previousPosition = c->anchoredPosition();

    // Snapping waits until the coasting after a drag or wheel step has slowed down, then picks the
    // child nearest to where the content came to.
    if (_releasedForSnap && !_dragging && glm::length(_velocity) < _snapSpeedThreshold) {
        _releasedForSnap = false;
        if (RectTransform* nearest = NearestChild()) BeginGlide(SnapTargetFor(nearest), _snapDuration, {});
    }
}

// --- snapping and positions ------------------------------------------------------------------

RectTransform* ScrollRect::NearestChild() const {
    RectTransform* c = _content.get();
    if (!c) return nullptr;
    RectTransform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec2 current = c->anchoredPosition();
    for (Transform* t : c->transform()->children()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        // Compares content positions, not child positions, so the limits at the ends of the
        // content are already counted in.
        const float d = glm::length(SnapTargetFor(rt) - current);
        if (d < bestDistance) {
            bestDistance = d;
            best = rt;
        }
    }
    return best;
}

Vec2 ScrollRect::SnapTargetFor(const RectTransform* child) const {
    RectTransform* c = _content.get();
    if (!c) return Vec2(0.f);
    const Vec2 current = c->anchoredPosition();
    // For a null child or one outside the content the target is the current place, so a glide
    // there moves nothing but still runs its time and calls onDone.
    if (!child || !child->transform()->IsChildOf(c->transform())) return current;
    RectTransform* vp = viewport();
    // World positions are read below, so both branches of the tree must be up to date first.
    RectTransform::Of(gameObject())->SyncUp();
    child->SyncUp();
    const Mat4 toView = vp->transform()->worldToLocalMatrix();
    const Vec2 reference = XY(Vec3(toView * Vec4(transform()->position(), 1.f)));
    const Vec2 at = XY(Vec3(toView * Vec4(child->transform()->position(), 1.f)));
    // Lines the child's pivot up with the scroll view's own pivot. If the child is at 300 and the
    // reference at 100, the content moves by -200.
    Vec2 target = current + (reference - at);
    if (!_horizontal) target.x = current.x;
    if (!_vertical) target.y = current.y;
    target += CalculateOffset(target - current);  // never past the content's ends
    return target;
}

void ScrollRect::SnapTo(const RectTransform* child) {
    const Vec2 target = SnapTargetFor(child);
    StopMovement();
    SetContentPosition(target);
    // Otherwise the next update during a drag would take the jump for finger speed.
    if (_content) _previousPosition = _content->anchoredPosition();
}

void ScrollRect::ScrollTo(const RectTransform* child, float seconds, std::function<void()> onDone) {
    BeginGlide(SnapTargetFor(child), seconds, std::move(onDone));
}

// Starting a glide replaces a running one, whose onDone is then not called. Without content
// nothing starts, and the new onDone is not called either.
void ScrollRect::BeginGlide(Vec2 target, float seconds, std::function<void()> onDone) {
    if (!_content) return;
    _velocity = Vec2(0.f);
    _releasedForSnap = false;
    _move.active = true;
    _move.from = _content->anchoredPosition();
    _move.to = target;
    _move.elapsed = 0.f;
    _move.duration = seconds;
    _move.onDone = std::move(onDone);
}

void ScrollRect::StopMovement() {
    _velocity = Vec2(0.f);
    _move = {};
    _releasedForSnap = false;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds view, content;
    UpdateBounds(view, content);
    Vec2 out(0.f);
    for (int a = 0; a < 2; ++a) {
        // The part of the content that does not fit is the range of travel. With a view of 0 to
        // 100 and content of -50 to 250, 200 is hidden and 50 lies below the view's start, giving
        // 0.25. On the vertical axis 0 is the bottom and 1 the top.
        const float hidden = content.size()[a] - view.size()[a];
        if (hidden <= 0.f)
            out[a] = content.min[a] > view.min[a] ? 1.f : 0.f;
        else
            out[a] = (view.min[a] - content.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = _content.get();
    if (!c) return;
    Bounds view, content;
    UpdateBounds(view, content);
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float hidden = content.size()[a] - view.size()[a];
        // The inverse of normalizedPosition(): 0.25 of 200 hidden puts the content's lower edge 50
        // before the view's. Content that fits has nothing hidden and is aligned with the view.
        const float wantedMin = view.min[a] - p[a] * hidden;
        position[a] += wantedMin - content.min[a];
    }
    // Stops inertia and any glide, which would otherwise carry the content away from the place set
    // here.
    StopMovement();
    SetContentPosition(position);
}
