/*
 * Carries out the appear and close steps shared by the panels: animation first, then event
 * listening, then the sound.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"

void UIPanel::Awake() {
    gui = Singleton<GUIManager>::Instance();
    // Filled in before Setup, because the animator works on this rectangle.
    if (!root) root = RectTransform::Of(gameObject());
    if (panelAnimator) panelAnimator->Setup(this);
}

void UIPanel::OnAppear() {
    if (panelAnimator) panelAnimator->StartAnimIn();
    RegisterEvent();
    AudioAssistant::Shot(openSound);
}

void UIPanel::OnDisappear() {
    if (panelAnimator) panelAnimator->StartAnimOut();
    UnregisterEvent();
    AudioAssistant::Shot(closeSound);
}

void UIPanel::Close() {
    OnDisappear();
    // With an exit animation, its end hides the panel.
    if (!panelAnimator || panelAnimator->animOut == AnimOutType::None) Hide();
    if (gui) {
        // Leaves the manager's lists before the queue is checked, so this panel no longer counts
        // as open.
        gui->Dismiss(this);
        gui->CheckPopupQueue();
    }
}

void UIPanel::Hide() { gameObject()->SetActive(false); }
