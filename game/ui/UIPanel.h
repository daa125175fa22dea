#pragma once
// Base of every screen and popup: a component on the panel's root object, created once by the
// GUIManager from the panel's template and reused. Appearing plays the entry animation, starts
// listening to events and plays the open sound; closing plays the exit animation (which hides
// the panel when it ends, or Close hides it at once), stops listening, plays the close sound
// and takes the panel off the manager's popup and notification lists.
//
// Panel convention: each panel class has a static Show(...) that asks GUIManager::NewPanel for
// its id, stores the panel as its static Instance and runs its appear step (OnAppear, then
// the panel's own Init); its OnDisappear clears Instance.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class GUIManager;
class PanelAnim;

class UIPanel : public ZEBehaviour {
public:
    Ref<GUIManager> gui;  // taken on creation
    // The panel's own rectangle, full-layer: what the panel animation moves, scales and
    // measures. The panel's object's rectangle when the template leaves it unset.
    Ref<RectTransform> root;
    TypeSound openSound = TypeSound::OpenPopup;
    TypeSound closeSound = TypeSound::ClosePopup;
    Ref<PanelAnim> panelAnimator;  // absent: the panel shows and hides at once
    // A popup the back key may close; off for one that waits for an answer or runs its course.
    bool closeOnBack = true;
    // The control the back key (Esc, a gamepad's B) presses, as a finger would, when this panel is
    // the top popup or, with no popup open, the current screen: a popup's cancel (its analytics
    // and callbacks run) or a screen's way on ("no thanks"). Absent: a popup just closes, a
    // screen ignores the key. Pressed only while a finger could press it.
    Ref<Button> backButton;

    void Awake() override;

    // --- the panel's hooks, in the order of the original slots
    virtual UiPanelType GetId() const { return UiPanelType::None; }
    virtual void OnAppear();     // base appear
    virtual void OnDisappear();  // base disappear
    virtual void Close();
    virtual void Hide();  // deactivates the panel's object
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}
};
