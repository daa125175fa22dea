/*
 * Forwards each static call to the current engine's InputSystem, looked up afresh every time so
 * that no pointer outlives its engine. When there is none, reads give a neutral value and writes
 * are dropped, so callers need no check of their own.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

InputSystem* Input::System() {
    // Without an engine this stays silent; the warning below is for an engine that lacks the
    // system.
    if (!Engine::Exists()) return nullptr;
    InputSystem* system = Engine::Get().GetSystem<InputSystem>();
    if (!system) {
        static int warnedGeneration = -1;
        // Input is typically read many times a frame, so the warning is limited to one per engine
        // generation.
        if (warnedGeneration != Engine::generation()) {
            warnedGeneration = Engine::generation();
            Log::Warning(
                "Input: the engine has no InputSystem, so every input reads as nothing; add one with "
                "engine.AddSystem(std::make_unique<InputSystem>())");
        }
    }
    return system;
}

namespace {
// The getters below return references, so their empty answers must be objects that outlive the
// call; a local or temporary would dangle.
const std::vector<Pointer> kNoPointers;
const std::string kNoText;
}  // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.f;
}
void Input::SetVirtualAxis(std::string_view name, float value, Object* source) {
    // Without a system the value is lost, not kept for one added later.
    if (InputSystem* s = System()) s->SetVirtualAxis(name, value, source);
}
void Input::ClearVirtualAxes(Object* source) {
    if (InputSystem* s = System()) s->ClearVirtualAxes(source);
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}
const std::string& Input::inputString() {
    InputSystem* s = System();
    return s ? s->inputString() : kNoText;
}

const std::vector<Pointer>& Input::pointers() {
    InputSystem* s = System();
    return s ? s->pointers() : kNoPointers;
}
int Input::touchCount() {
    InputSystem* s = System();
    return s ? s->touchCount() : 0;
}
Vec2 Input::mousePosition() {
    InputSystem* s = System();
    // The neutral answer is also a real point, the bottom-left corner, so it does not tell a
    // caller that input is absent.
    return s ? s->mousePosition() : Vec2(0.f);
}
bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}

bool Input::gamepadConnected() {
    InputSystem* s = System();
    // False covers both a missing system and a system with no pad.
    return s && s->gamepadConnected();
}
bool Input::GetButton(GamepadButton button) {
    InputSystem* s = System();
    return s && s->GetButton(button);
}
bool Input::GetButtonDown(GamepadButton button) {
    InputSystem* s = System();
    return s && s->GetButtonDown(button);
}
bool Input::GetButtonUp(GamepadButton button) {
    InputSystem* s = System();
    return s && s->GetButtonUp(button);
}
void Input::Rumble(float low, float high, float seconds) {
    if (InputSystem* s = System()) s->Rumble(low, high, seconds);
}
