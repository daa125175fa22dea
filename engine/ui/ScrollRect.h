#pragma once
// A scroll view: dragging moves `content` inside `viewport` (which should carry a RectMask),
// with inertia after release and an elastic or clamped edge. Content must be a child of the
// viewport. With snapping on, once a release has slowed down the view glides to the child of
// `content` nearest the reference point. The reference point is this object's pivot, so with
// the usual centred pivot "snapped" means centred. Motion runs on real time in LateUpdate.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

enum class ScrollMovement : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public Component, public IPointerHandler {
public:
    UiEvent<Vec2> onValueChanged;  // the normalised position

    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* c) { _content = c; }
    // This object's own rectangle when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }
    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetAxes(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }

    ScrollMovement movementType() const { return _movement; }
    void SetMovementType(ScrollMovement m) { _movement = m; }
    float elasticity() const { return _elasticity; }  // seconds to spring back
    void SetElasticity(float s) { _elasticity = s; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float decelerationRate() const { return _decelerationRate; }  // velocity kept per second
    void SetDecelerationRate(float r) { _decelerationRate = Mathf::Clamp01(r); }
    float scrollSensitivity() const { return _scrollSensitivity; }  // units per wheel step
    void SetScrollSensitivity(float s) { _scrollSensitivity = s; }

    bool snapToChildren() const { return _snap; }
    void SetSnapToChildren(bool v) { _snap = v; }
    // Below this speed (units per second) a released view starts gliding to its child.
    float snapSpeedThreshold() const { return _snapSpeedThreshold; }
    void SetSnapSpeedThreshold(float v) { _snapSpeedThreshold = v; }
    float snapDuration() const { return _snapDuration; }  // seconds of the glide
    void SetSnapDuration(float s) { _snapDuration = s; }

    Vec2 velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    bool isDragging() const { return _dragging; }
    bool isMoving() const { return _move.active; }

    // The content's anchored position that puts `child`'s pivot on the reference point (only
    // the scrolling axes move); the current position when child is not under the content.
    Vec2 SnapTargetFor(const RectTransform* child) const;
    // Puts the child on the reference point at once.
    void SnapTo(const RectTransform* child);
    // Glides there over `seconds` of real time (eased out), then calls onDone.
    void ScrollTo(const RectTransform* child, float seconds, std::function<void()> onDone = {});
    // The direct child of the content nearest the reference point (nullptr without one).
    RectTransform* NearestChild() const;
    void StopMovement();

    // [0, 1] per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    uint32_t PointerEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag | kScroll;
    }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min{0.f}, max{0.f};
        Vec2 size() const { return max - min; }
    };
    // Content and view in the viewport's local units, content padded to the view's size.
    void UpdateBounds(Bounds& view, Bounds& content) const;
    // How far the content must move for its edges to cover the view after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    // Converts a move of the content in viewport units into its anchored-position units.
    Vec2 ViewportToContentParent(Vec2 delta) const;
    void BeginGlide(Vec2 target, float seconds, std::function<void()> onDone);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 20.f;
    bool _snap = false;
    float _snapSpeedThreshold = 300.f;
    float _snapDuration = 0.2f;

    Vec2 _velocity{0.f};
    bool _dragging = false;
    int _dragPointer = -1000;
    Vec2 _pointerStartLocal{0.f};
    Vec2 _contentStart{0.f};
    Vec2 _previousPosition{0.f};
    bool _hasPrevious = false;
    bool _releasedForSnap = false;  // a release is waiting to slow down before snapping
    struct Glide {
        bool active = false;
        Vec2 from{0.f}, to{0.f};
        float elapsed = 0.f, duration = 0.f;
        std::function<void()> onDone;
    } _move;
};
