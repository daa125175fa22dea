/*
 * Turns keys and gamepad buttons into focus moves and pointer presses. Each Update first ends a
 * press whose key came up, then drops a focus that can't be pressed, and only then handles moves,
 * back and a new press. What can take the focus is worked out afresh from the screen each time. A
 * held press lives in _pressing and _pressAt between BeginPress and EndPress, while PressNow sends
 * both halves at once and leaves that state alone.
 */
#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"

namespace {
bool Shift(const InputSystem& input) {
    return input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
}

bool PressDown(const InputSystem& input) {
    return input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space) ||
           input.GetButtonDown(GamepadButton::South);
}

// Any of the three inputs keeps a press going: one begun with Enter lasts on after Enter comes up
// if Space is held by then.
bool PressHeld(const InputSystem& input) {
    return input.GetKey(KeyCode::Return) || input.GetKey(KeyCode::Space) ||
           input.GetButton(GamepadButton::South);
}
}  // namespace

bool UiNavigator::Back() { return _back && _back(); }

Selectable* UiNavigator::focused() const { return _focus.get(); }

void UiNavigator::SetFocus(Selectable* control) { _focus = control; }

void UiNavigator::OnPointerPressed() {
    // While a key's press is held the focus stays, even if a pointer goes down.
    if (!_pressing) _focus.Reset();
}

bool UiNavigator::Reachable(UiSystem& ui, Selectable& control) {
    GameObject* go = control.gameObject();
    if (!control.isActiveAndEnabled() || !control.IsInteractable() || !UiQuery::IsVisible(go)) return false;
    const Rect rect = RectTransform::Of(go)->ScreenRect();
    if (rect.width <= 0.f || rect.height <= 0.f) return false;
    const Vec2 screen = ui.screenSize();
    const Vec2 centre = rect.center();
    // Presses are sent to the centre, so the centre decides: a button spanning x from -90 to 110
    // has it at 10 and passes, one from -110 to 90 has it at -10 and fails.
    if (centre.x < 0.f || centre.y < 0.f || centre.x > screen.x || centre.y > screen.y) return false;
    // What a finger at its centre would press: this button, not something drawn over it.
    return UiSystem::HandlerOf(ui.Raycast(centre), kPointerClick) == go;
}

std::vector<Selectable*> UiNavigator::Candidates(UiSystem& ui) {
    std::vector<Selectable*> out;
    if (!Engine::Exists()) return out;
    for (Button* b : Engine::Get().FindObjectsOfType<Button>())
        if (Reachable(ui, *b)) out.push_back(b);
    // The name field of the main screen is reached as a finger reaches it.
    for (InputField* f : Engine::Get().FindObjectsOfType<InputField>())
        if (!f->readOnly() && Reachable(ui, *f)) out.push_back(f);
    // Reading order: a control whose centre lies within half a row of another's shares its row.
    std::vector<std::pair<Rect, Selectable*>> placed;
    for (Selectable* b : out) placed.emplace_back(RectTransform::Of(b->gameObject())->ScreenRect(), b);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        const Vec2 ca = a.first.center(), cb = b.first.center();
        // The tolerance comes from the lower of the two controls: heights 40 and 60 give 20, so
        // centres 15 apart vertically compare by x, and centres 30 apart by y, the greater y
        // first.
        const float row = 0.5f * std::min(a.first.height, b.first.height);
        if (std::abs(ca.y - cb.y) > row) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    for (size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].second;
    return out;
}

void UiNavigator::MoveFocus(UiSystem& ui, int step) {
    const std::vector<Selectable*> candidates = Candidates(ui);
    if (candidates.empty()) {
        _focus.Reset();
        return;
    }
    const auto n = static_cast<int>(candidates.size());
    const auto it = std::find(candidates.begin(), candidates.end(), _focus.get());
    int index = 0;
    // A C++ remainder takes the sign of the dividend, hence the added n: with 4 candidates,
    // stepping -1 from index 0 gives -1 % 4 = -1, then 3, the last one.
    if (it == candidates.end())
        index = step >= 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(it - candidates.begin()) + step) % n + n) % n;
    _focus = candidates[static_cast<size_t>(index)];
}

// True means the press was sent, not that a listener did anything with it.
bool UiNavigator::PressNow(UiSystem& ui, Selectable& control) {
    if (!Reachable(ui, control)) return false;
    const Vec2 at = RectTransform::Of(control.gameObject())->ScreenRect().center();
    ui.HandlePointer(kNavigatorPointer, PointerPhase::Down, at);
    ui.HandlePointer(kNavigatorPointer, PointerPhase::Up, at);
    return true;
}

// On false, rect is left as it was. Reachability is tested again because the control may have been
// covered since the last Update.
bool UiNavigator::FocusRect(Rect& rect) const {
    Selectable* b = _focus.get();
    UiSystem* ui = UiSystem::Current();
    if (!b || !ui || !Reachable(*ui, *b)) return false;
    rect = RectTransform::Of(b->gameObject())->ScreenRect();
    return true;
}

void UiNavigator::BeginPress(UiSystem& ui) {
    // With nothing focused the first press only shows where the focus is.
    if (!_focus || !Reachable(ui, *_focus)) {
        // A focus that is not reachable is not among the candidates either, so this step lands on
        // the first one.
        MoveFocus(ui, 1);
        return;
    }
    // Kept so that the release goes to the same point even if the button moves or is destroyed
    // while the key is held.
    _pressAt = RectTransform::Of(_focus->gameObject())->ScreenRect().center();
    _pressing = true;
    ui.HandlePointer(kNavigatorPointer, PointerPhase::Down, _pressAt);
}

void UiNavigator::EndPress(UiSystem& ui) {
    // Cleared before the release is sent, so code run by the click already finds no press in
    // progress.
    _pressing = false;
    ui.HandlePointer(kNavigatorPointer, PointerPhase::Up, _pressAt);
}

void UiNavigator::Update(UiSystem& ui, const InputSystem& input) {
    if (_pressing && !PressHeld(input)) EndPress(ui);
    // A focus that can no longer be pressed (its panel closed or got covered) is dropped.
    if (_focus && !_pressing && !Reachable(ui, *_focus)) _focus.Reset();
    // Moves and back wait until the held press ends, so keys can't carry the focus away from a
    // button that is still down.
    if (_pressing) return;

    if (input.GetKeyDown(KeyCode::Tab)) MoveFocus(ui, Shift(input) ? -1 : 1);
    if (input.GetButtonDown(GamepadButton::DpadDown) || input.GetButtonDown(GamepadButton::DpadRight))
        MoveFocus(ui, 1);
    if (input.GetButtonDown(GamepadButton::DpadUp) || input.GetButtonDown(GamepadButton::DpadLeft))
        MoveFocus(ui, -1);
    // Back wins over a press in the same frame, whether or not the action did anything.
    if (input.GetKeyDown(KeyCode::Escape) || input.GetButtonDown(GamepadButton::East)) {
        Back();
        return;
    }
    if (PressDown(input)) {
        BeginPress(ui);
        // Down and up in one frame (a scripted tap, a very quick key): the click happens now.
        if (_pressing && !PressHeld(input)) EndPress(ui);
    }
}
