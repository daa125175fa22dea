#pragma once
// An on-screen joystick. A finger that goes down on this object's rectangle (the drag area)
// takes the stick; its offset from the background's centre, divided by the radius, is the
// value (inside the unit circle), which goes to the input layer's virtual axes under the two
// axis names every time it changes. Lifting the finger, Release() and disabling all return the
// stick to the centre and push zeros. With `dynamic` the background jumps to where the finger
// went down and returns to its place afterwards.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

class VirtualJoystick final : public Component, public IPointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void OnDisable() override;

    RectTransform* background() const { return _background.get(); }
    void SetBackground(RectTransform* r) { _background = r; }
    RectTransform* knob() const { return _knob.get(); }
    void SetKnob(RectTransform* r) { _knob = r; }
    // Local units of the background; 0 uses half the background's width.
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r < 0.f ? 0.f : r; }
    // Deflections shorter than this (fraction of the radius) read as 0.
    float deadZone() const { return _deadZone; }
    void SetDeadZone(float d) { _deadZone = Mathf::Clamp01(d); }
    bool dynamic() const { return _dynamic; }
    void SetDynamic(bool v) { _dynamic = v; }

    Vec2 value() const { return _value; }  // each axis in [-1, 1], length <= 1
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    bool isHeld() const { return _pointerId != kNoPointer; }
    // As if the finger were lifted: the value returns to 0 and that finger's further moves are
    // ignored until it comes down again.
    void Release();

    uint32_t PointerEvents() const override {
        return kPointerDown | kPointerUp | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    static constexpr int kNoPointer = -1000;
    RectTransform* Base() const;
    void Follow(Vec2 screen);
    void SetValue(Vec2 v);
    void PushAxes();

    Ref<RectTransform> _background;
    Ref<RectTransform> _knob;
    float _radius = 0.f;
    float _deadZone = 0.f;
    bool _dynamic = false;
    Vec2 _value{0.f};
    int _pointerId = kNoPointer;
    Vec2 _restPosition{0.f};
    bool _moved = false;  // the background left its rest position (dynamic)
};
