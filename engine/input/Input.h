#pragma once
// Game code's way to the current engine's InputSystem, in the vocabulary of a component engine
// (Input::GetAxis("Horizontal"), Input::GetKeyDown(KeyCode::Space)). Without an InputSystem in
// the engine every read answers neutral (0, false, no pointers) and the first call warns.
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"

class Input {
public:
    static InputSystem* System();  // null when the engine has none

    static float GetAxis(std::string_view name);  // [-1, 1]
    // On-screen joysticks push their values here; see InputSystem::SetVirtualAxis.
    static void SetVirtualAxis(std::string_view name, float value, Object* source = nullptr);
    static void ClearVirtualAxes(Object* source);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();

    static const std::vector<Pointer>& pointers();
    static int touchCount();
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool gamepadConnected();
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    static void Rumble(float low, float high, float seconds);
};
