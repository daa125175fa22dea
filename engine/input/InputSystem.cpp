/*
 * Turns the queued raw events into state that stays steady for the rest of the frame.
 * EarlyUpdate() clears last frame's edges, carries out a pending release, runs the script and then
 * applies the queue. Keys and buttons are bit flags (held, down, up), while pointers and pads are
 * small lists that grow as ids appear. GetAxis() draws on that state together with virtual values
 * and overrides, which last across frames until cleared.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

// Bounds the queue when nobody collects the requests.
constexpr size_t kMaxPendingRumble = 16;

// Infinity also becomes 0, not the nearest limit.
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }
// Finite() goes first because NaN compares false with both limits, so a clamp alone cannot be
// relied on to remove it.
float ClampAxis(float v) { return Mathf::Clamp(Finite(v), -1.f, 1.f); }

// The furthest from 0 wins; the first of equals stays.
void Consider(float& best, float value) {
    // From 0.5, a value of -0.8 takes over; from -1, a later 1 does not, so for equal strength the
    // order of calls decides.
    if (std::abs(value) > std::abs(best)) best = value;
}

bool IsStickY(GamepadAxis axis) { return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY; }

// The four key parameters share a type, so the compiler will not notice a swap: negative comes
// before positive, then the alternates in the same order.
InputAxis MakeAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                   KeyCode altPositive, GamepadAxis stick, std::string pairedWith) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negative = negative;
    axis.positive = positive;
    axis.altNegative = altNegative;
    axis.altPositive = altPositive;
    axis.gamepadAxis = stick;
    axis.pairedWith = std::move(pairedWith);
    return axis;
}

}  // namespace

InputSystem::InputSystem() {
    // Events queued before the system existed belong to nobody (a previous engine in the same
    // process, a window opened early).
    InputEvents::Clear();
    using K = KeyCode;
    // Each pair names the other by string, looked up only when the axis is read, so it does not
    // matter that "Vertical" is not defined yet.
    DefineAxis(
        MakeAxis("Horizontal", K::A, K::D, K::LeftArrow, K::RightArrow, GamepadAxis::LeftX, "Vertical"));
    DefineAxis(MakeAxis("Vertical", K::S, K::W, K::DownArrow, K::UpArrow, GamepadAxis::LeftY, "Horizontal"));
    // I J K L look and orbit the way W A S D move (up is +1).
    DefineAxis(MakeAxis("HorizontalRot", K::J, K::L, K::None, K::None, GamepadAxis::RightX, "VerticalRot"));
    DefineAxis(MakeAxis("VerticalRot", K::K, K::I, K::None, K::None, GamepadAxis::RightY, "HorizontalRot"));
}

// --- frame ----------------------------------------------------------------------------------

void InputSystem::EarlyUpdate() {
    // Must come first: it wipes the down and up edges, so anything applied before it would lose
    // them.
    BeginFrame();
    // Comes before this frame's events, so a key pressed in the queue now stays held after the
    // release.
    if (_releasePending) ReleaseEverything();
    _script.Run(*this);
    // Take() empties the queue, so no event is applied twice.
    for (const InputEvent& event : InputEvents::Take()) Apply(event);
}

void InputSystem::BeginFrame() {
    // Masking with kHeld drops the down and up bits and leaves the held state as it was.
    for (auto& k : _keys) k &= kHeld;
    for (auto& b : _mouseButtons) b &= kHeld;
    for (Pad& pad : _pads)
        for (auto& b : pad.buttons) b &= kHeld;
    // A lifted pointer stays listed for the frame of its release so that its up flag can be read;
    // it goes here, one frame later.
    std::erase_if(_pointers, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : _pointers) {
        p.down = false;
        p.up = false;
        // The delta sums the moves of a single frame, so it starts again from zero.
        p.delta = Vec2(0.f);
    }
    _text.clear();
}

// Only a request: the release waits for the next EarlyUpdate(), after the edges are cleared, so
// the up flags last a whole frame for all readers.
void InputSystem::ReleaseAll() { _releasePending = true; }

void InputSystem::ReleaseEverything() {
    _releasePending = false;
    auto release = [](uint8_t& flags) {
        // Only held inputs get an up edge, so nothing reports a release without a press.
        if (flags & kHeld) flags = static_cast<uint8_t>((flags & ~kHeld) | kUp);
    };
    for (auto& k : _keys) release(k);
    for (auto& b : _mouseButtons) release(b);
    for (Pad& pad : _pads) {
        for (auto& b : pad.buttons) release(b);
        // A stick that is still pushed reads 0 until its next axis event. Virtual values and
        // overrides are left alone.
        pad.axes.fill(0.f);
    }
    for (Pointer& p : _pointers) {
        if (!p.held) continue;
        p.held = false;
        p.up = true;
    }
}

void InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            ApplyPointer(e);
            break;
        case Kind::KeyDown: {
            const auto slot = static_cast<size_t>(e.key);
            // Slot 0 is KeyCode::None. A negative code turns into a huge size_t, so the upper
            // bound catches it as well. Repeats and a second down while held give no new down
            // edge.
            if (e.repeat || slot == 0 || slot >= kKeySlots || (_keys[slot] & kHeld)) break;
            // Or-ing keeps an up bit set earlier in the frame, so a quick release and press
            // reports both.
            _keys[slot] = static_cast<uint8_t>(_keys[slot] | kHeld | kDown);
            break;
        }
        case Kind::KeyUp: {
            const auto slot = static_cast<size_t>(e.key);
            if (slot == 0 || slot >= kKeySlots || !(_keys[slot] & kHeld)) break;
            // The down bit stays: a tap that starts and ends in one frame reads as down and up,
            // but not held.
            _keys[slot] = static_cast<uint8_t>((_keys[slot] & ~kHeld) | kUp);
            break;
        }
        case Kind::TextInput:
            // Several text events may arrive in one frame, so they are joined in order.
            _text += e.text;
            break;
        case Kind::GamepadAdded:
            // Called for its side effect of creating the entry; a pad already known is left as it
            // is.
            PadFor(e.gamepad);
            break;
        case Kind::GamepadRemoved:
            std::erase_if(_pads, [&](const Pad& pad) { return pad.id == e.gamepad; });
            break;
        case Kind::GamepadButtonDown:
        case Kind::GamepadButtonUp: {
            const auto slot = static_cast<size_t>(e.button);
            // Checked before PadFor(), so an event with an unknown button does not create a pad.
            if (slot >= kButtonSlots) break;
            uint8_t& flags = PadFor(e.gamepad).buttons[slot];
            if (e.kind == Kind::GamepadButtonDown && !(flags & kHeld)) {
                flags = static_cast<uint8_t>(flags | kHeld | kDown);
            } else if (e.kind == Kind::GamepadButtonUp && (flags & kHeld)) {
                flags = static_cast<uint8_t>((flags & ~kHeld) | kUp);
            }
            break;
        }
        case Kind::GamepadAxisMoved: {
            const auto slot = static_cast<size_t>(e.axis);
            if (slot >= kAxisSlots) break;
            // The window reports stick y down-positive; the game's axes are up-positive.
            const float value = IsStickY(e.axis) ? -ClampAxis(e.value) : ClampAxis(e.value);
            PadFor(e.gamepad).axes[slot] = value;
            break;
        }
    }
}

// The mouse is one pointer that exists while its left button is down; its other buttons are
// only buttons. A touch is its own pointer from down to up.
void InputSystem::ApplyPointer(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    const bool mouse = e.pointerId == Pointer::kMouse;
    if (mouse) {
        // Follows every mouse event, so the position stays current while no button is down and no
        // pointer exists.
        _mousePosition = e.position;
        if (e.kind != Kind::PointerMove && e.mouseButton >= 0 && e.mouseButton < 3) {
            uint8_t& flags = _mouseButtons[static_cast<size_t>(e.mouseButton)];
            if (e.kind == Kind::PointerDown && !(flags & kHeld))
                flags = static_cast<uint8_t>(flags | kHeld | kDown);
            if (e.kind == Kind::PointerUp && (flags & kHeld))
                flags = static_cast<uint8_t>((flags & ~kHeld) | kUp);
        }
        // Other buttons end here, since only the left one drives the pointer. Moves pass through
        // whatever their button field says.
        if (e.kind != Kind::PointerMove && e.mouseButton != 0) return;
    }
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [&](const Pointer& p) { return p.id == e.pointerId; });
    Pointer* p = it == _pointers.end() ? nullptr : &*it;
    switch (e.kind) {
        case Kind::PointerDown:
            if (p && p->held) {  // a second down without an up: the same press
                // Treated as movement: the press position stays and no new down edge is raised.
                p->delta += e.position - p->position;
                p->position = e.position;
                break;
            }
            if (!p) {
                _pointers.push_back(Pointer{});
                // Taken after the push_back, which may move the elements and leave older pointers
                // dangling.
                p = &_pointers.back();
                p->id = e.pointerId;
            }
            // Pressed again after an up in the same frame: one entry, down, held and up.
            p->position = e.position;
            // A new press restarts the drag origin. The jump from the last release point is not
            // added to the delta.
            p->pressPosition = e.position;
            p->down = true;
            p->held = true;
            break;
        case Kind::PointerMove:
            // Hovering and moves from unknown fingers change no pointer.
            if (!p || !p->held) break;
            p->delta += e.position - p->position;
            p->position = e.position;
            break;
        case Kind::PointerUp:
            if (!p || !p->held) break;
            // The release point counts as movement too: down at x 10, a move to 15 and up at 18
            // within one frame give a delta of 8.
            p->delta += e.position - p->position;
            p->position = e.position;
            // The entry is kept, no longer held, for BeginFrame() to remove next frame.
            p->held = false;
            p->up = true;
            break;
        default:
            break;
    }
}

// --- keyboard -------------------------------------------------------------------------------

uint8_t InputSystem::Flags(const std::array<uint8_t, kKeySlots>& keys, KeyCode key) {
    const auto slot = static_cast<size_t>(key);
    // Codes outside the table read as untouched and do not index past its end.
    return slot < kKeySlots ? keys[slot] : 0;
}

bool InputSystem::GetKey(KeyCode key) const { return Flags(_keys, key) & kHeld; }
bool InputSystem::GetKeyDown(KeyCode key) const { return Flags(_keys, key) & kDown; }
bool InputSystem::GetKeyUp(KeyCode key) const { return Flags(_keys, key) & kUp; }
bool InputSystem::anyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](uint8_t k) { return k & kHeld; });
}

// --- pointers -------------------------------------------------------------------------------

const Pointer* InputSystem::FindPointer(int32_t id) const {
    // A pointer lifted this frame is still found. The result points into the list, so do not keep
    // it past the next EarlyUpdate().
    for (const Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

int InputSystem::touchCount() const {
    return static_cast<int>(
        std::count_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.isTouch(); }));
}

bool InputSystem::GetMouseButton(int b) const {
    // The range test must stay in front of the lookup; short-circuiting is what guards the index.
    return b >= 0 && b < 3 && (_mouseButtons[static_cast<size_t>(b)] & kHeld);
}
bool InputSystem::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && (_mouseButtons[static_cast<size_t>(b)] & kDown);
}
bool InputSystem::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && (_mouseButtons[static_cast<size_t>(b)] & kUp);
}

// --- gamepads -------------------------------------------------------------------------------

InputSystem::Pad& InputSystem::PadFor(int id) {
    // The returned reference points into _pads; a later call may add a pad and move it, so use it
    // at once.
    for (Pad& pad : _pads)
        if (pad.id == id) return pad;
    // A pad heard of before its arrival (scripts skip it) counts as connected.
    _pads.push_back(Pad{});
    _pads.back().id = id;
    return _pads.back();
}

bool InputSystem::GetButton(GamepadButton button) const {
    const auto slot = static_cast<size_t>(button);
    return slot < kButtonSlots &&
           std::any_of(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.buttons[slot] & kHeld; });
}
bool InputSystem::GetButtonDown(GamepadButton button) const {
    const auto slot = static_cast<size_t>(button);
    // Pads are not merged into one: a second pad's press reports down even while the first holds
    // the same button.
    return slot < kButtonSlots &&
           std::any_of(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.buttons[slot] & kDown; });
}
bool InputSystem::GetButtonUp(GamepadButton button) const {
    const auto slot = static_cast<size_t>(button);
    return slot < kButtonSlots &&
           std::any_of(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.buttons[slot] & kUp; });
}

// Radial: the dead zone is a circle, so a diagonal push is not cut more than a straight one, and
// the rest of the travel is rescaled so that the edge still reads 1.
Vec2 InputSystem::Stick(GamepadAxis xAxis) const {
    // Pass LeftX or RightX only: y is read from the next slot, relying on the order of
    // GamepadAxis.
    const auto x = static_cast<size_t>(xAxis);
    Vec2 best(0.f);
    for (const Pad& pad : _pads) {
        Vec2 v(pad.axes[x], pad.axes[x + 1]);
        const float length = glm::length(v);
        // The "or equal" also stops a resting stick from being divided by its zero length when the
        // dead zone is 0.
        if (length <= _deadZone) continue;
        // With a dead zone of 0.2, a push of length 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner
        // reading of (1, 1) is capped at length 1, so about 0.71 each.
        v *= std::min(1.f, (length - _deadZone) / (1.f - _deadZone)) / length;
        // The strongest pad supplies both components, so x and y are never mixed from two pads.
        if (glm::length(v) > glm::length(best)) best = v;
    }
    return best;
}

float InputSystem::Trigger(GamepadAxis trigger) const {
    if (trigger != GamepadAxis::LeftTrigger && trigger != GamepadAxis::RightTrigger) return 0.f;
    float best = 0.f;
    for (const Pad& pad : _pads)
        best = std::max(best, Mathf::Clamp01(pad.axes[static_cast<size_t>(trigger)]));
    return best;
}

// The 0.95 limit keeps the divisor 1 - _deadZone in Stick() well above zero.
void InputSystem::SetDeadZone(float deadZone) { _deadZone = Mathf::Clamp(Finite(deadZone), 0.f, 0.95f); }

void InputSystem::Rumble(float low, float high, float seconds) {
    RumbleRequest request;
    request.low = Mathf::Clamp01(Finite(low));
    request.high = Mathf::Clamp01(Finite(high));
    request.seconds = std::max(0.f, Finite(seconds));
    // At the limit the oldest request makes room for the newest.
    if (_rumble.size() >= kMaxPendingRumble) _rumble.erase(_rumble.begin());
    _rumble.push_back(request);
}

std::vector<RumbleRequest> InputSystem::TakeRumbleRequests() {
    std::vector<RumbleRequest> out;
    // Swapping empties the queue, so each request is handed out once.
    out.swap(_rumble);
    return out;
}

// --- axes -----------------------------------------------------------------------------------

void InputSystem::DefineAxis(InputAxis axis) {
    for (InputAxis& existing : _axes) {
        // A known name is replaced as a whole, with no merging of old bindings, and names stay
        // unique for FindAxis().
        if (existing.name == axis.name) {
            existing = std::move(axis);
            return;
        }
    }
    _axes.push_back(std::move(axis));
}

const InputAxis* InputSystem::FindAxis(std::string_view name) const {
    // The result points into _axes, so a DefineAxis() call that adds an axis may invalidate it.
    for (const InputAxis& axis : _axes)
        if (axis.name == name) return &axis;
    return nullptr;
}

float InputSystem::Keyboard(const InputAxis& axis) const {
    auto held = [&](KeyCode k) { return k != KeyCode::None && GetKey(k); };
    const float positive = held(axis.positive) || held(axis.altPositive) ? 1.f : 0.f;
    const float negative = held(axis.negative) || held(axis.altNegative) ? 1.f : 0.f;
    // Opposite keys held together cancel to 0; both keys of one direction still count as 1.
    return positive - negative;
}

float InputSystem::GetAxis(std::string_view name) const {
    // An override wins outright, even at 0, and hides keys, pads and virtual values until it is
    // released.
    for (const Override& o : _overrides)
        if (o.axis == name) return o.value;
    float best = 0.f;
    bool known = false;
    if (const InputAxis* axis = FindAxis(name)) {
        known = true;
        float keys = Keyboard(*axis);
        if (keys != 0.f && !axis->pairedWith.empty()) {
            if (const InputAxis* other = FindAxis(axis->pairedWith)) {
                const float o = Keyboard(*other);
                // D alone divides by 1 and stays 1; W with D divides by the square root of 2. The
                // other axis makes the same reduction when it is read.
                keys /= std::max(1.f, std::sqrt(keys * keys + o * o));
            }
        }
        // The keyboard goes first, so it wins a tie against a stick or virtual value of equal
        // strength.
        Consider(best, keys);
        if (axis->gamepadAxis) {
            const GamepadAxis g = *axis->gamepadAxis;
            switch (g) {
                case GamepadAxis::LeftX:
                    Consider(best, LeftStick().x);
                    break;
                case GamepadAxis::LeftY:
                    Consider(best, LeftStick().y);
                    break;
                case GamepadAxis::RightX:
                    Consider(best, RightStick().x);
                    break;
                case GamepadAxis::RightY:
                    Consider(best, RightStick().y);
                    break;
                case GamepadAxis::LeftTrigger:
                case GamepadAxis::RightTrigger:
                    Consider(best, Trigger(g));
                    break;
            }
        }
    }
    for (const VirtualValue& v : _virtual) {
        if (v.axis != name) continue;
        // Set before the source test, so an axis whose source has just been destroyed reads 0
        // without being reported as unknown.
        known = true;
        // A destroyed source no longer counts, so a joystick removed in mid-push does not leave
        // its axis stuck.
        if (v.hasSource && !v.source) continue;
        Consider(best, v.value);
    }
    // Each unknown name is logged once, since axes are usually polled every frame.
    if (!known && std::find(_warnedAxes.begin(), _warnedAxes.end(), name) == _warnedAxes.end()) {
        _warnedAxes.emplace_back(name);
        Log::Warning("Input: no axis \"" + std::string(name) +
                     "\"; define it with InputSystem::DefineAxis or give it values with SetVirtualAxis");
    }
    return best;
}

void InputSystem::SetVirtualAxis(std::string_view name, float value, Object* source) {
    value = ClampAxis(value);
    // Purged before matching because a new object can get a dead one's address: its key would
    // match the old entry, whose source still reads as gone, and the new value would be ignored.
    std::erase_if(_virtual, [](const VirtualValue& v) { return v.hasSource && !v.source; });
    for (VirtualValue& v : _virtual) {
        // Entries are told apart by axis and source, so two joysticks on one axis keep separate
        // values and GetAxis() picks the stronger.
        if (v.axis == name && v.sourceKey == source) {
            v.value = value;
            return;
        }
    }
    VirtualValue v;
    v.axis = std::string(name);
    // Tells a value given without a source, which stays valid, from one whose source has died;
    // both have a null source later on.
    v.hasSource = source != nullptr;
    v.sourceKey = source;
    v.source = source;
    v.value = value;
    _virtual.push_back(std::move(v));
}

void InputSystem::ClearVirtualAxes(Object* source) {
    std::erase_if(_virtual,
                  [&](const VirtualValue& v) { return v.sourceKey == source || (v.hasSource && !v.source); });
}

void InputSystem::SetAxis(std::string_view name, float value) {
    // Stored overrides stay within [-1, 1], as GetAxis() returns them unchecked.
    value = ClampAxis(value);
    for (Override& o : _overrides) {
        if (o.axis == name) {
            o.value = value;
            return;
        }
    }
    _overrides.push_back(Override{std::string(name), value});
}

void InputSystem::ReleaseAxis(std::string_view name) {
    // The axis goes back to its keys, pads and virtual values on the next read; a name without an
    // override is ignored.
    std::erase_if(_overrides, [&](const Override& o) { return o.axis == name; });
}

void InputSystem::ReleaseAllAxes() { _overrides.clear(); }
