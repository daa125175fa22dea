#pragma once
// The UI's world service. Early in each frame it feeds the input layer's pointers, typed text
// and editing keys to the canvases; in the late phase (after the components' LateUpdate) it
// places the root canvases on the screen, runs the layout rows and fills the UI draw list.
// Add it after the InputSystem, or pointers reach the UI one frame late.
//
// Pointer events go to the topmost element under the pointer: canvases by sorting order, then
// by the order they draw in (later siblings on top). Only graphics with raycastTarget count,
// under alpha groups that block raycasts, inside their masks, and not on the "Ignore Raycast"
// or "Kill Cam" layers. From that element the event climbs to the first object that handles
// it (see IPointerHandler). A click needs the down and the up on the same control with no drag
// taken elsewhere in between. Tests and tools drive the same path with HandlePointer.
//
// Sections: frame, screen, pointers, keyboard focus, hit testing, drawing. The focused button
// (UiNavigator) is drawn over everything with a frame around it.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiNavigator.h"

class Canvas;
class Graphic;
class GameObject;
class UiDrawList;

class UiSystem final : public EngineSystem {
public:
    static constexpr Vec2 kDefaultScreen{1080.f, 1920.f};
    // The pointer id UiQuery presses with; no real finger or mouse uses it.
    static constexpr int kQueryPointer = 1 << 20;

    explicit UiSystem(Vec2 screenPixels = kDefaultScreen);
    static UiSystem* Current();  // null without an engine or without the system

    // --- frame
    void EarlyUpdate() override;
    void LateUpdate() override;
    // Places the canvases, runs every layout and brings every Transform up to date, now.
    void LayoutNow();
    // Whether LateUpdate fills UiDrawList::Main() (on by default; off saves the work headless).
    bool drawEnabled() const { return _drawEnabled; }
    void SetDrawEnabled(bool v) { _drawEnabled = v; }

    // --- screen
    Vec2 screenSize() const { return _screen; }  // pixels
    void SetScreenSize(Vec2 pixels);
    // A point of the scene's screen (a camera's WorldToScreenPoint, in Screen::width x height,
    // which the game may render below the window's size) on this layer's screen.
    Vec2 FromScenePixels(Vec2 scenePixels) const;
    // The same through the current UI system; unchanged without one.
    static Vec2 SceneToUi(Vec2 scenePixels);
    // The app's UI follows the window's drawable size (Screen::nativeWidth/Height) every frame;
    // tests set a size of their own instead.
    void SetFollowWindow(bool follow) { _followWindow = follow; }

    // --- pointers
    struct PointerResult {
        GameObject* hit = nullptr;      // topmost element under the pointer
        GameObject* pressed = nullptr;  // the object that took the press (Down)
        GameObject* clicked = nullptr;  // the object that got the click (Up)
    };
    // One pointer event in screen pixels (origin lower-left, y up). The mouse is id -1 and keeps
    // its hover between presses; touches (0 and up) enter on down and leave on up.
    PointerResult HandlePointer(int pointerId, PointerPhase phase, Vec2 position);
    // A wheel turn over `position` (steps; y up is away from the user).
    void HandleScroll(Vec2 position, Vec2 delta);
    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    bool IsPointerDown(int pointerId) const;

    // --- keyboard focus
    // Tab, Enter, Space, Esc and the gamepad's buttons on the buttons (see UiNavigator); the
    // game gives it its back action.
    UiNavigator& navigator() { return _navigator; }
    InputField* focusedField() const { return _focused.get(); }
    void SetFocusedField(InputField* field);
    void HandleTextInput(std::string_view utf8);
    void HandleKey(UiKey key);

    // --- hit testing
    // The topmost element under a screen point, or null.
    GameObject* Raycast(Vec2 screen) const;
    // Every element under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;
    bool IsPointerOverElement(Vec2 screen) const { return Raycast(screen) != nullptr; }
    // The object, from `start` up, that takes `event` (a PointerEvent bit); null when none.
    static GameObject* HandlerOf(GameObject* start, uint32_t event);

    // --- drawing
    struct DrawItem {
        Graphic* graphic = nullptr;
        float alpha = 1.f;  // of the alpha groups above
        bool clipped = false;
        Rect clip;                // screen pixels
        float scaleFactor = 1.f;  // pixels per canvas unit
    };
    // Every graphic of the enabled canvases, back to front.
    std::vector<DrawItem> CollectDrawOrder() const;
    // Turns the graphics into draw commands, back to front.
    void BuildDrawList(UiDrawList& list) const;
    // The focus frame's width, pixels per 1000 pixels of screen height, and its colour.
    static constexpr float kFocusFrameWidth = 6.f;
    static constexpr Color kFocusFrameColour{1.f, 0.85f, 0.15f, 1.f};

private:
    struct PointerState {
        bool down = false;
        bool hasPosition = false;
        PointerEventData data;
        Ref<GameObject> enter, press, drag;
    };
    void Dispatch(PointerState& s, GameObject* go, uint32_t event);
    GameObject* DispatchUp(PointerState& s, GameObject* start, uint32_t event);
    void SetHover(PointerState& s, GameObject* target);
    void ProcessMove(PointerState& s);
    void Fill(PointerState& s, GameObject* hit);
    void PollInput();
    void ApplyScreens();
    void DrawFocusFrame(UiDrawList& list) const;
    std::vector<Canvas*> RootCanvases() const;

    Vec2 _screen;
    bool _followWindow = false;
    float _dragThreshold = 10.f;
    bool _drawEnabled = true;
    std::unordered_map<int, PointerState> _pointers;
    Ref<InputField> _focused;
    UiNavigator _navigator;
    Vec2 _lastMouse{-1.f};
};
