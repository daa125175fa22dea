#pragma once
// Base of the controls a pointer works (buttons, sliders, text fields): the interactable flag,
// which also asks every alpha group above, and the colour tint that shows the control's state
// on its target graphic. A control that is not interactable shows the disabled colour and
// ignores pointers, but its graphics still block them from what lies below.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

enum class SelectableTransition : int32_t { None = 0, ColorTint = 1 };
enum class SelectableState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

struct ColorBlock {
    Color normal = Colors::white;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // seconds of real time; 0 switches at once
};

class Selectable : public Component, public IPointerHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Interactable, active and enabled, and allowed by every alpha group above.
    bool IsInteractable() const;

    SelectableTransition transition() const { return _transition; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return _colors; }
    // Both take effect at once (no fade): a control set up this frame is drawn in its colours.
    void SetColors(const ColorBlock& c);
    // The graphic the tint goes to; the first graphic on the same object when not set.
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g);

    SelectableState currentState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

    uint32_t PointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    Color _fadeFrom = Colors::white;
    float _fadeTime = 0.f;  // seconds into the current fade
};
