/*
 * Keeps a value inside a range and maps it both ways: from the value to the anchors or fill amount
 * of its visuals, and from a pointer position back to a value. Changes of the value go through
 * Set, which clamps, redraws and then notifies. A press remembers its pointer id, and later drags
 * count only from that pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // NaN compares unequal even to itself, so if it were stored, the equality test in Set would
    // never stop a repeated change.
    if (std::isnan(v)) v = _minValue;
    v = Mathf::Clamp(v, _minValue, _maxValue);
    if (_wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == _value) return;
    _value = clamped;
    // The visuals are updated before the listeners run, so a listener sees the slider already at
    // the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    // Set returns early when the value stays the same, yet its place on the track can still move:
    // 5 sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) return 0.f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_minValue, _maxValue, v)); }

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handleRect = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = Axis();
    if (RectTransform* fill = _fillRect.get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vec2 min(0.f), max(1.f);
            // At n = 0.3 the anchors span 0 to 0.3 along the axis, or 0.7 to 1 when reversed; on
            // the other axis they span the whole parent.
            if (Reversed())
                min[a] = 1.f - n;
            else
                max[a] = n;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = _handleRect.get()) {
        Vec2 min(0.f), max(1.f);
        min[a] = max[a] = Reversed() ? 1.f - n : n;
        handle->SetAnchors(min, max);
    }
}

// The track a press measures against: the handle's parent, else the fill's, else the slider.
void Slider::UpdateFromPointer(Vec2 screen) {
    RectTransform* track = nullptr;
    if (RectTransform* h = _handleRect.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = _fillRect.get()) track = f->parentRect();
    if (!track) track = RectTransform::Of(gameObject());
    Vec2 local;
    if (!track->ScreenToLocal(screen, local)) return;
    const Rect r = track->rect();
    const int a = Axis();
    // A track without length would make the division below meaningless, so the value is left
    // alone.
    if (r.size()[a] <= 0.f) return;
    // On a track from -100 to 100, a press at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    // Positions beyond the ends clamp to 0 or 1.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    if (Reversed()) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    _dragPointer = e.pointerId;
    UpdateFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    // Asked on each drag event, since the control can stop being interactable while the pointer is
    // still held.
    if (!IsInteractable() || e.pointerId != _dragPointer) return;
    UpdateFromPointer(e.position);
}
