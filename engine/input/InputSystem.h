#pragma once
// The player's input for one frame: pointers (mouse and touch), keyboard, gamepads, and the
// named joystick axes the game reads ("Horizontal", "Vertical", "HorizontalRot", "VerticalRot").
// In the early phase of each frame it runs the scripted source, then takes the InputEvents the
// window (or the script) queued since the last frame; everything it answers holds until the
// next frame's early phase. The Input facade reaches it from game code.
//
// An axis answers, in [-1, 1]: a test's SetAxis value if there is one; otherwise whichever of
// the keyboard, the gamepads and the virtual values (on-screen joysticks) is furthest from 0.
//
// Sections: frame, keyboard, pointers, gamepads, axes, scripted source.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScriptedInput.h"

class Object;

// A rumble the game asked for; the windowed driver takes and plays them, headless they wait.
struct RumbleRequest {
    float low = 0.f;      // low-frequency motor, [0, 1]
    float high = 0.f;     // high-frequency motor, [0, 1]
    float seconds = 0.f;  // >= 0
};

class InputSystem final : public EngineSystem {
public:
    static constexpr float kDefaultDeadZone = 0.2f;

    // Starts with the four joystick axes (WASD and arrows with the left stick, IJKL with the
    // right stick) and drops any InputEvents left over from before it existed.
    InputSystem();

    // --- frame
    void EarlyUpdate() override;
    // Lets go of every key, button and pointer (the window lost focus and will not report the
    // releases); each shows as released in the next frame.
    void ReleaseAll();

    // --- keyboard
    bool GetKey(KeyCode key) const;      // held
    bool GetKeyDown(KeyCode key) const;  // went down this frame (repeats do not count)
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    const std::string& inputString() const { return _text; }  // UTF-8 typed this frame

    // --- pointers
    const std::vector<Pointer>& pointers() const { return _pointers; }
    const Pointer* FindPointer(int32_t id) const;  // null when not down this frame
    int touchCount() const;
    Vec2 mousePosition() const { return _mousePosition; }  // pixels, bottom-left origin
    bool GetMouseButton(int button) const;                 // 0 left, 1 right, 2 middle
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // --- gamepads (every connected pad counts: a button is held if held on any)
    bool gamepadConnected() const { return !_pads.empty(); }
    bool GetButton(GamepadButton button) const;
    bool GetButtonDown(GamepadButton button) const;
    bool GetButtonUp(GamepadButton button) const;
    // Sticks with the radial dead zone applied, y up; the stick pushed furthest over all pads.
    Vec2 LeftStick() const { return Stick(GamepadAxis::LeftX); }
    Vec2 RightStick() const { return Stick(GamepadAxis::RightX); }
    float Trigger(GamepadAxis trigger) const;  // [0, 1], LeftTrigger or RightTrigger
    float deadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone);  // [0, 0.95]; below it a stick reads 0, above it rescales to reach 1
    // Values are clamped into range. Requests wait in pendingRumble (the newest 16) until taken.
    void Rumble(float low, float high, float seconds);
    const std::vector<RumbleRequest>& pendingRumble() const { return _rumble; }
    std::vector<RumbleRequest> TakeRumbleRequests();

    // --- axes
    void DefineAxis(InputAxis axis);  // adds, or replaces the axis of the same name
    const InputAxis* FindAxis(std::string_view name) const;
    // An axis never defined and never given a value answers 0 and warns once.
    float GetAxis(std::string_view name) const;
    // An on-screen joystick's value for an axis, kept until changed. Each source has its own
    // value (null is one more source); a source that is destroyed stops counting.
    void SetVirtualAxis(std::string_view name, float value, Object* source = nullptr);
    void ClearVirtualAxes(Object* source);  // every value of this source (its OnDisable)
    // Tests and scripts: the axis answers exactly `value` until released.
    void SetAxis(std::string_view name, float value);
    void ReleaseAxis(std::string_view name);
    void ReleaseAllAxes();

    // --- scripted source, run at the start of each early phase
    ScriptedInput& script() { return _script; }

private:
    static constexpr size_t kKeySlots = 512;
    static constexpr size_t kButtonSlots = 16;
    static constexpr size_t kAxisSlots = 6;
    enum : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    struct Pad {
        int id = -1;
        std::array<uint8_t, kButtonSlots> buttons{};
        std::array<float, kAxisSlots> axes{};  // y axes stored up-positive
    };
    struct VirtualValue {
        std::string axis;
        bool hasSource = false;
        Object* sourceKey = nullptr;  // identity only, never dereferenced
        Ref<Object> source;
        float value = 0.f;
    };
    struct Override {
        std::string axis;
        float value = 0.f;
    };

    void BeginFrame();
    void ReleaseEverything();
    void Apply(const InputEvent& event);
    void ApplyPointer(const InputEvent& event);
    Pad& PadFor(int id);
    Vec2 Stick(GamepadAxis xAxis) const;
    float Keyboard(const InputAxis& axis) const;
    static uint8_t Flags(const std::array<uint8_t, kKeySlots>& keys, KeyCode key);

    std::array<uint8_t, kKeySlots> _keys{};
    std::array<uint8_t, 3> _mouseButtons{};
    std::vector<Pointer> _pointers;
    Vec2 _mousePosition{0.f};
    std::string _text;
    std::vector<Pad> _pads;
    float _deadZone = kDefaultDeadZone;
    std::vector<RumbleRequest> _rumble;
    std::vector<InputAxis> _axes;
    std::vector<VirtualValue> _virtual;
    std::vector<Override> _overrides;
    mutable std::vector<std::string> _warnedAxes;
    bool _releasePending = false;
    ScriptedInput _script;
};
