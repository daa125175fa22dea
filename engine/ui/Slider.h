#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle and set by
// pressing or dragging along it. With wholeNumbers the value rounds to an integer (halves to
// the even neighbour). onValueChanged runs only when the value really changes.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Selectable {
public:
    UiEvent<float> onValueChanged;

    void OnEnable() override;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // A reversed range is put in order; the value is clamped again.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    // [0, 1] along the slider's direction; 0 when min and max meet.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    // The fill stretches from the start to the value: through its anchors, or through its
    // fill amount when it is a Filled image.
    RectTransform* fillRect() const { return _fillRect.get(); }
    void SetFillRect(RectTransform* r);
    // The handle's anchors sit at the value.
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* r);

    uint32_t PointerEvents() const override {
        return Selectable::PointerEvents() | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vec2 screen);
    bool Reversed() const {
        return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    }
    int Axis() const {
        return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0
                                                                                                        : 1;
    }

    float _value = 0.f;
    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    int _dragPointer = -1000;  // the pointer that pressed; others do not drag it
};
