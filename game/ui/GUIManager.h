#pragma once
// The panel manager: creates each panel once from its template (ConfigManager's
// uiConfig.panelInstances), keeps it for reuse, stacks screens (opening one closes the
// previous, which stays in the stack for GoBackLastScreen), tracks open popups and
// notifications, runs a queue of popups waiting for the open ones to close, and shows the
// loading overlay while a scene loads.
//
// Its layers are canvases under one root canvas drawn with the main camera, in this order from
// the back: screens, popups, notifications, loading. A manager made without them (the usual
// case: the start-up scene adds the bare component) builds them on creation.
//
// Sections: layers and start-up · panels · screens · popups and the queue · loading
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class UIPanel;
class UILoading;

class GUIManager : public Singleton<GUIManager> {
public:
    using PanelStack = std::vector<Ref<UIPanel>>;  // bottom first; back() is the top

    // Sorting orders of the layers (the root canvas draws above every other root canvas).
    static constexpr int kRootOrder = 100;
    static constexpr int kScreenOrder = 110, kPopupOrder = 120, kNotifyOrder = 130, kLoadingOrder = 140;

    Ref<Canvas> layerScreen, layerPopup, layerNotify, layerLoading;
    Ref<Canvas> root;  // the top drawing layer, drawn with mainCamera
    Ref<RectTransform> rootRect;
    Ref<Camera> mainCamera;
    Ref<UILoading> loadingUi;

    // --- layers and start-up
    void Awake() override;
    void OnDestroy() override;
    // Once, by the game manager at start: takes the camera and follows scene loads.
    void Init();
    // Takes the scene's main camera when the one held is gone, and draws the root with it.
    void ReloadCamera();
    // Tells the player a save point could not write their progress (the next one retries).
    void ShowSaveFailed();
    void ShowGui();  // draws the screen and popup layers again
    void HideGui();  // stops drawing them (they stay open)
    // Hides every created panel and destroys everything under the screen, popup and notify
    // layers; the loading layer is left alone.
    void ClearGui();

    // --- panels
    // The panel of `id`, created under its kind's layer on first use, brought to the front of
    // its layer and activated; the caller then runs its appear step. Null (logged) when the
    // id has no template or names no kind of panel.
    UIPanel* NewPanel(UiPanelType id);
    // A panel class's Show up to its appear step: the panel of `id` as a P, also made the
    // class's `instance`. Null without a panel manager or a panel of that class.
    template <class P>
    static P* NewPanelAs(UiPanelType id, Ref<P>& instance) {
        auto gui = Instance();
        P* panel = gui ? dynamic_cast<P*>(gui->NewPanel(id)) : nullptr;
        if (panel) instance = panel;
        return panel;
    }
    const TemplateBase* GetTemplate(UiPanelType id) const;
    Canvas* GetRootByType(PanelType type) const;  // null for None
    UIPanel* GetPanel(UiPanelType type) const;    // the created panel, or null
    // Takes the panel off the open popups and notifications (not off the screen stack).
    void Dismiss(UIPanel* panel);
    void DismissPanelById(UiPanelType id);

    // --- screens
    UIPanel* GetCurrentScreen() const;
    // Closes the current screen and reopens the one below it (its appear step runs again); the
    // main screen (GameLinks::showMainScreen, else its panel) when there is none or it is the main screen.
    void GoBackLastScreen();
    const PanelStack& screenStack() const { return _screenStack; }
    // The same panels with `objectTop` moved to the top, the others in their order.
    static PanelStack MakeElementToTopStack(UIPanel* objectTop, const PanelStack& stack);
    // Opens the main screen the way GoBackLastScreen does (panels that hand back to it: the shop).
    void OpenMainScreen();

    // --- popups and the queue
    UIPanel* GetTopPopup() const;
    void DismissTopPopup();
    // The back key (Esc, a gamepad's B): the top popup's back control, else its own Close,
    // unless it waits for an answer (closeOnBack off); with no popup open, the current screen's
    // back control when it has one (the screens are a flow rather than a history, so nothing
    // else). False when nothing happened.
    bool Back();
    const PanelStack& showingPopups() const { return _showingPopups; }
    const PanelStack& showingNotifications() const { return _showingNotifications; }
    // Runs `callback` (which opens a popup) now when no popup is open, else after the open ones
    // have closed, one waiting callback per close.
    void AddPopupQueue(std::function<void()> callback);
    // Nothing opens while the loading overlay is shown: the queue waits for the load's end.
    void CheckPopupQueue();
    size_t queuedPopups() const { return _queuePopup.size(); }
    // A popup the launch offers the player (the ad consent question): queued once the first
    // level is on screen, so it never arrives under the loading overlay.
    void OfferAtStart(std::function<void()> callback);
    // Off: the launch's offers are dropped, for a run with no player to answer them (the match
    // command). Read when the first load ends.
    bool offerAtStart = true;

    // --- loading
    void StartLoading();
    void FinishLoading();
    bool IsLoadingShown() const;

private:
    void BuildLayers();
    void ReleaseStartOffers();  // the first finished scene load: the level shows
    Canvas* MakeLayer(const char* name, int order);
    static void Prune(PanelStack& panels);  // drops destroyed panels

    std::unordered_map<UiPanelType, Ref<UIPanel>> _initiedPanels;
    PanelStack _screenStack;
    PanelStack _showingPopups;
    PanelStack _showingNotifications;
    std::deque<std::function<void()>> _queuePopup;
    std::vector<std::function<void()>> _startOffers;  // until the first load ends
    bool _firstLoadDone = false;
    bool _listening = false;
};
