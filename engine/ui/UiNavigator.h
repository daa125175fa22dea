#pragma once
// Working the UI without a pointer: the keyboard and the gamepad. The focus moves over the buttons
// and text fields a finger could press right now (active, interactable, not covered by anything above them)
// in reading order: Tab (Shift+Tab back) and the d-pad. Enter, Space and the gamepad's A press the focused
// button (with none focused, the first press only focuses the first one): down when the key goes down, up
// when it comes back, through the same pointer path a finger takes, so the button animates, sounds and clicks
// as under a finger. Esc and the gamepad's B run the back action the game gives (closing its top popup). A
// press of a real pointer drops the focus; the UiSystem draws a frame around the focused button. Nothing here
// runs while a text field has the keyboard.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

class InputSystem;
class Selectable;
class UiSystem;

class UiNavigator {
public:
    // The pointer id of a key's press; no finger, mouse or UiQuery press uses it.
    static constexpr int kNavigatorPointer = (1 << 20) + 1;

    // What Esc and the gamepad's B do; true when it did something. Empty: nothing.
    using BackAction = std::function<bool()>;
    void SetBackAction(BackAction action) { _back = std::move(action); }
    // Runs the back action; false when there is none or it did nothing.
    bool Back();

    // One frame of keys and buttons, after the pointers of the frame went to the UI.
    void Update(UiSystem& ui, const InputSystem& input);
    // A real pointer went down somewhere: the focus frame goes until a key brings it back.
    void OnPointerPressed();

    // A button, or a text field (Enter starts typing into it; Enter or Esc ends the edit).
    Selectable* focused() const;  // null when nothing has the focus
    void SetFocus(Selectable* control);
    // Moves the focus to the next (+1) or previous (-1) candidate, wrapping; the first (last)
    // when nothing had the focus.
    void MoveFocus(UiSystem& ui, int step);
    // Presses `control` at once as a quick tap would (down and up through the pointer path),
    // when a finger could press it now; false otherwise. For the back action.
    bool PressNow(UiSystem& ui, Selectable& control);
    // The controls the focus can go to now, in reading order (rows from the top, left to right).
    static std::vector<Selectable*> Candidates(UiSystem& ui);
    // The focused button's screen rectangle, when it is still a candidate.
    bool FocusRect(Rect& rect) const;

private:
    void BeginPress(UiSystem& ui);
    void EndPress(UiSystem& ui);
    static bool Reachable(UiSystem& ui, Selectable& control);

    Ref<Selectable> _focus;
    bool _pressing = false;
    Vec2 _pressAt{0.f};
    BackAction _back;
};
