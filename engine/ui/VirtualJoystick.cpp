/*
 * Turns one finger's pointer events into a stick value. OnPointerDown notes the finger's id, and
 * later drags and lifts count only with that id. Follow converts the position to a deflection, and
 * SetValue moves the knob, then pushes the axes if the value changed.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

RectTransform* VirtualJoystick::Base() const {
    if (RectTransform* b = _background.get()) return b;
    return RectTransform::Of(gameObject());
}

void VirtualJoystick::OnDisable() {
    Release();
    Input::ClearVirtualAxes(this);
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    if (isHeld()) return;  // a second finger does not take a stick already held
    _pointerId = e.pointerId;
    if (_dynamic && _background) {
        // Saved only while the background is at rest; saved after a move, the touch point would
        // become the place Release returns it to.
        if (!_moved) _restPosition = _background->anchoredPosition();
        _moved = true;
        Transform* t = _background->transform();
        t->SetPosition(Vec3(e.position, t->position().z));
    }
    Follow(e.position);
}

void VirtualJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void VirtualJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == _pointerId) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == _pointerId) Release();
}

void VirtualJoystick::Release() {
    _pointerId = kNoPointer;
    if (_moved && _background) _background->SetAnchoredPosition(_restPosition);
    _moved = false;
    SetValue(Vec2(0.f));
}

void VirtualJoystick::Follow(Vec2 screen) {
    RectTransform* base = Base();
    Vec2 local;
    if (!base->ScreenToLocal(screen, local)) return;
    const Rect r = base->rect();
    const float radius = _radius > 0.f ? _radius : r.width * 0.5f;
    if (radius <= 0.f) return;
    Vec2 v = (local - r.center()) / radius;
    const float length = glm::length(v);
    // With a radius of 100, an offset of (300, 400) gives (3, 4), length 5, cut to (0.6, 0.8). The
    // dead zone below compares the length before the cut.
    if (length > 1.f) v /= length;
    if (length < _deadZone) v = Vec2(0.f);
    SetValue(v);
}

void VirtualJoystick::SetValue(Vec2 v) {
    if (RectTransform* k = _knob.get()) {
        const float radius = _radius > 0.f ? _radius : Base()->rect().width * 0.5f;
        k->SetAnchoredPosition(v * radius);
    }
    if (v == _value) return;
    _value = v;
    PushAxes();
}

void VirtualJoystick::PushAxes() {
    Input::SetVirtualAxis(horizontalAxis, _value.x, this);
    Input::SetVirtualAxis(verticalAxis, _value.y, this);
}
