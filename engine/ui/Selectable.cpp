/*
 * Derives a control's state from its pointer flags and the interactable checks, and shows it as a
 * tint on the target graphic. The state is not stored; currentState works it out whenever it is
 * asked for. Pointer events set the flags and call ApplyTint, which either writes the tint at once
 * or records the colour to fade from. Update then advances the fade and catches state changes that
 * came without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(true); }

// Both flags are cleared so that a control enabled again does not start out highlighted or
// pressed.
void Selectable::OnDisable() {
    _pointerInside = _pointerDown = false;
    ApplyTint(true);
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetColors(const ColorBlock& c) {
    _colors = c;
    ApplyTint(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _targetGraphic = g;
    ApplyTint(true);
}

void Selectable::SetTransition(SelectableTransition t) {
    _transition = t;
    // ApplyTint and Update both return early for None, so without this reset the last state colour
    // would stay on the graphic.
    if (Graphic* g = _targetGraphic.get(); g && t == SelectableTransition::None) g->SetTint(Colors::white);
}

SelectableState Selectable::currentState() const {
    if (!IsInteractable()) return SelectableState::Disabled;
    if (_pointerDown) return SelectableState::Pressed;
    if (_pointerInside) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

Color Selectable::TargetTint() const {
    switch (currentState()) {
        case SelectableState::Highlighted:
            return _colors.highlighted * _colors.colorMultiplier;
        case SelectableState::Pressed:
            return _colors.pressed * _colors.colorMultiplier;
        case SelectableState::Disabled:
            return _colors.disabled * _colors.colorMultiplier;
        default:
            return _colors.normal * _colors.colorMultiplier;
    }
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = _targetGraphic.get();
    if (!g || _transition != SelectableTransition::ColorTint) return;
    if (instant || _colors.fadeDuration <= 0.f) {
        g->SetTint(TargetTint());
        // Marks the fade as finished, so Update does not resume an older one from a stale
        // _fadeFrom.
        _fadeTime = _colors.fadeDuration;
    } else {
        _fadeFrom = g->tint();
        _fadeTime = 0.f;
    }
}

// The state can change without an event (an alpha group above switching off interaction), so
// the tint follows the state every frame.
void Selectable::Update() {
    Graphic* g = _targetGraphic.get();
    if (!g || _transition != SelectableTransition::ColorTint) return;
    const Color target = TargetTint();
    if (_colors.fadeDuration <= 0.f) {
        g->SetTint(target);
        return;
    }
    // A finished fade whose tint no longer matches the target starts again from the colour on
    // show, and takes its first step in this same frame.
    if (_fadeTime >= _colors.fadeDuration) {
        if (g->tint() != target) {
            _fadeFrom = g->tint();
            _fadeTime = 0.f;
        } else {
            return;
        }
    }
    _fadeTime += Time::unscaledDeltaTime();
    const float t = Mathf::Clamp01(_fadeTime / _colors.fadeDuration);
    g->SetTint(glm::mix(_fadeFrom, target, t));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable: a control switched off during a press would otherwise
    // be Pressed again once switched on.
    _pointerDown = false;
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTint(false);
}
