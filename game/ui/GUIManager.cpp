/*
 * Creates panels on demand, keeps them by id and decides what is open at each moment. NewPanel is
 * the way in: it finds or instantiates the panel, files it in the screen, popup or notification
 * list, then brings it to the front, leaving the appear step to the caller. Lists hold Refs that
 * may have gone null, so readers skip or prune such entries. Awake builds the layers before Init
 * subscribes to scene events. Popups that must wait sit in a queue that advances through
 * CheckPopupQueue, which holds everything back while the loading overlay is up.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameHelper.h"
#include "game/core/GameLinks.h"
#include "game/ui/PopupMessage.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"

// --- layers and start-up -------------------------------------------------------------------

void GUIManager::Awake() {
    Singleton<GUIManager>::Awake();
    // Layers already assigned are kept, but their contents are still cleared below.
    if (!root) BuildLayers();
    ClearGui();
    // Esc and a gamepad's B reach the panels here.
    if (UiSystem* ui = UiSystem::Current()) {
        // The back action may outlive this manager, so it holds a Ref and answers false once the
        // manager is gone.
        Ref<GUIManager> self(this);
        ui->navigator().SetBackAction([self] { return self && self->Back(); });
    }
}

void GUIManager::BuildLayers() {
    Canvas* top = UiFactory::CreateCanvas("UI Root", kRootOrder, transform());
    top->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    // A phone's tall screen keeps the design's width; a window wider than the design's shape (a
    // desktop window, a tablet) keeps its height, so no panel reaches past the screen's edge.
    top->SetScreenMatch(CanvasScreenMatch::Expand);
    // This must be set before the MakeLayer calls, which parent each layer to root.
    root = top;
    rootRect = top->rectTransform();
    layerScreen = MakeLayer("LayerScreen", kScreenOrder);
    layerPopup = MakeLayer("LayerPopup", kPopupOrder);
    layerNotify = MakeLayer("LayerNotify", kNotifyOrder);
    layerLoading = MakeLayer("LayerLoading", kLoadingOrder);
    loadingUi = UILoading::Create(layerLoading->transform());
}

Canvas* GUIManager::MakeLayer(const char* name, int order) {
    Canvas* layer = UiFactory::CreateCanvas(name, order, root->transform());
    layer->SetOverrideSorting(true);
    RectTransform* rt = layer->rectTransform();
    // Anchors from 0 to 1 with no size delta stretch the layer over the whole root, whatever the
    // screen size.
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
    return layer;
}

void GUIManager::OnDestroy() {
    // Set by Init once the listeners are added, so a manager destroyed before that has nothing to
    // remove. A listener added in Init needs its match here.
    if (!_listening) return;
    if (auto* ev = CoreEvents::Existing()) {
        ev->OnStartLoadScene.RemoveListener(this, &GUIManager::StartLoading);
        ev->OnFinishLoadScene.RemoveListener(this, &GUIManager::FinishLoading);
        ev->OnFinishLoadScene.RemoveListener(this, &GUIManager::ReloadCamera);
        ev->OnFinishLoadScene.RemoveListener(this, &GUIManager::ReleaseStartOffers);
        ev->OnSaveFailed.RemoveListener(this, &GUIManager::ShowSaveFailed);
    }
    _listening = false;
}

void GUIManager::Init() {
    ReloadCamera();
    if (auto* ev = CoreEvents::Instance()) {
        ev->OnStartLoadScene.AddListener(this, &GUIManager::StartLoading);
        ev->OnFinishLoadScene.AddListener(this, &GUIManager::FinishLoading);
        ev->OnFinishLoadScene.AddListener(this, &GUIManager::ReloadCamera);
        ev->OnFinishLoadScene.AddListener(this, &GUIManager::ReleaseStartOffers);
        ev->OnSaveFailed.AddListener(this, &GUIManager::ShowSaveFailed);
        _listening = true;
    }
}

void GUIManager::ShowSaveFailed() {
    PopupMessage::Show("OOPS!", "Your progress could not be saved. The game tries again at the next save.",
                       "OK", {});
}

void GUIManager::ReloadCamera() {
    // A camera that is still alive is kept, even if the new scene has another main camera.
    if (!mainCamera) mainCamera = Camera::main();
    if (root) root->SetWorldCamera(Ref<Component>(mainCamera));
}

void GUIManager::ShowGui() {
    if (layerPopup) layerPopup->SetEnabled(true);
    if (layerScreen) layerScreen->SetEnabled(true);
}

void GUIManager::HideGui() {
    if (layerPopup) layerPopup->SetEnabled(false);
    if (layerScreen) layerScreen->SetEnabled(false);
}

// Callbacks in the popup queue and the waiting start offers are not touched, so they can still
// open after a clear.
void GUIManager::ClearGui() {
    for (auto& [id, panel] : _initiedPanels)
        if (panel) panel->Hide();
    for (const Ref<Canvas>& layer : {layerScreen, layerPopup, layerNotify}) {
        if (!layer) continue;
        Transform* t = layer->transform();
        // Counting down keeps the remaining indexes valid if a destroyed child leaves its parent
        // at once.
        for (int i = t->childCount() - 1; i >= 0; --i) Destroy(t->GetChild(i)->gameObject());
    }
    // Every panel lives under one of those layers: none of them may be handed out again.
    _initiedPanels.clear();
    _screenStack.clear();
    _showingPopups.clear();
    _showingNotifications.clear();
}

// --- panels --------------------------------------------------------------------------------

const TemplateBase* GUIManager::GetTemplate(UiPanelType id) const {
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return nullptr;
    const auto& templates = config->uiConfig.panelInstances;
    // Callers get null both for a missing config manager and for an id with no entry.
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : it->second;
}

Canvas* GUIManager::GetRootByType(PanelType type) const {
    switch (type) {
        case PanelType::Screen:
            return layerScreen.get();
        case PanelType::Popup:
            return layerPopup.get();
        case PanelType::Notification:
            return layerNotify.get();
        case PanelType::Loading:
            return layerLoading.get();
        case PanelType::None:
            break;
    }
    return nullptr;
}

UIPanel* GUIManager::GetPanel(UiPanelType type) const {
    auto it = _initiedPanels.find(type);
    return it == _initiedPanels.end() ? nullptr : it->second.get();
}

UIPanel* GUIManager::NewPanel(UiPanelType id) {
    // The kind comes from the text of the id's name, so renaming an enum value can move its panel
    // to another layer.
    const PanelType kind = GameHelper::GetPanelType(ToString(id));
    // An entry whose panel was destroyed reads as null here, so the panel is built again and the
    // entry overwritten.
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        Canvas* layer = GetRootByType(kind);
        const TemplateBase* tmpl = GetTemplate(id);
        if (!layer || !tmpl) {
            Log::Error("[GUIManager] cannot show panel " + std::string(ToString(id)) +
                       (layer ? ": the panel catalogue has no template for it" : ": it is no kind of panel"));
            return nullptr;
        }
        Component* main = nullptr;
        GameObject* object = InstantiateObject(*tmpl, layer->transform(), nullptr, nullptr, &main);
        panel = dynamic_cast<UIPanel*>(main);
        // The template's main component need not be the panel itself, so the object is searched as
        // a second try.
        if (!panel) panel = object->GetComponent<UIPanel>();
        if (!panel) {
            Log::Error("[GUIManager] the template of " + std::string(ToString(id)) + " makes no UIPanel");
            // Without this the rejected object would stay under the layer with nothing keeping
            // track of it.
            Destroy(object);
            return nullptr;
        }
        _initiedPanels[id] = panel;
    }

    if (kind == PanelType::Notification) {
        // A notification already showing keeps its place in the list and is not added twice.
        Prune(_showingNotifications);
        if (std::find(_showingNotifications.begin(), _showingNotifications.end(), Ref<UIPanel>(panel)) ==
            _showingNotifications.end())
            _showingNotifications.emplace_back(panel);
    } else if (kind == PanelType::Popup) {
        // An open popup shown again becomes the top one, once.
        Dismiss(panel);
        _showingPopups.emplace_back(panel);
    } else {
        UIPanel* current = GetCurrentScreen();
        // The id check stops a screen that is shown again from closing itself. This must look at
        // the stack before the new panel goes on top, or the previous screen would stay open.
        if (current && current->GetId() != id && current->gameObject()->activeSelf()) current->Close();
        Prune(_screenStack);
        // Each screen is in the stack at most once. With A, B, C stacked, opening A again gives B,
        // C, A, so going back then leads to C.
        if (std::find(_screenStack.begin(), _screenStack.end(), Ref<UIPanel>(panel)) != _screenStack.end())
            _screenStack = MakeElementToTopStack(panel, _screenStack);
        else
            _screenStack.emplace_back(panel);
    }
    // Later siblings draw over earlier ones, which puts this panel in front within its layer.
    panel->transform()->SetAsLastSibling();
    panel->gameObject()->SetActive(true);
    return panel;
}

// Does not close the panel or advance the popup queue. A panel in neither list is left as it is.
void GUIManager::Dismiss(UIPanel* panel) {
    const Ref<UIPanel> ref(panel);
    std::erase(_showingPopups, ref);
    std::erase(_showingNotifications, ref);
}

void GUIManager::DismissPanelById(UiPanelType id) {
    if (UIPanel* panel = GetPanel(id)) {
        panel->Close();
        Dismiss(panel);
    }
}

void GUIManager::Prune(PanelStack& panels) {
    std::erase_if(panels, [](const Ref<UIPanel>& p) { return !p; });
}

// --- screens -------------------------------------------------------------------------------

UIPanel* GUIManager::GetCurrentScreen() const {
    // Destroyed entries are skipped rather than removed, because this method is const. Prune does
    // the removal.
    for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void GUIManager::GoBackLastScreen() {
    Prune(_screenStack);
    if (!_screenStack.empty()) {
        // The Ref keeps hold of the panel after the pop. Popping first means NewPanel below no
        // longer sees it as the current screen. With A, B, C stacked, C closes and B is shown
        // again from the top of A, B.
        Ref<UIPanel> top = _screenStack.back();
        _screenStack.pop_back();
        top->Close();
    }
    UIPanel* below = GetCurrentScreen();
    if (!below || below->GetId() == UiPanelType::MainScreen) {
        OpenMainScreen();
        return;
    }
    if (UIPanel* panel = NewPanel(below->GetId())) panel->OnAppear();
}

void GUIManager::OpenMainScreen() {
    // MainScreen::Show, once the main screen connects it.
    if (const auto& show = GameLinks::Get().showMainScreen; show.connected()) {
        show();
        return;
    }
    if (UIPanel* panel = NewPanel(UiPanelType::MainScreen)) panel->OnAppear();
}

GUIManager::PanelStack GUIManager::MakeElementToTopStack(UIPanel* objectTop, const PanelStack& stack) {
    PanelStack result;
    result.reserve(stack.size() + 1);
    for (const Ref<UIPanel>& panel : stack)
        if (panel.get() != objectTop) result.push_back(panel);
    // Added even when the stack did not contain it, hence the extra slot reserved above.
    result.emplace_back(objectTop);
    return result;
}

// --- popups and the queue ------------------------------------------------------------------

UIPanel* GUIManager::GetTopPopup() const {
    for (auto it = _showingPopups.rbegin(); it != _showingPopups.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool GUIManager::Back() {
    UiSystem* ui = UiSystem::Current();
    // A null control counts as not pressed, so a screen without a back button makes Back return
    // false.
    auto press = [ui](Button* control) { return ui && control && ui->navigator().PressNow(*ui, *control); };
    if (UIPanel* top = GetTopPopup()) {
        // An open popup always decides the outcome: when it refuses, the screen beneath is not
        // tried.
        if (!top->closeOnBack || !top->gameObject()->activeInHierarchy()) return false;
        // The popup's own button does the work here, so whatever its click handler does also
        // happens on the back key.
        if (top->backButton) return press(top->backButton.get());
        DismissTopPopup();
        return true;
    }
    UIPanel* screen = GetCurrentScreen();
    return screen && screen->gameObject()->activeInHierarchy() && press(screen->backButton.get());
}

void GUIManager::DismissTopPopup() {
    if (UIPanel* top = GetTopPopup()) {
        top->Close();
        Dismiss(top);
    }
}

void GUIManager::AddPopupQueue(std::function<void()> callback) {
    // New callbacks go to the end, so they run in the order they were added.
    _queuePopup.push_back(std::move(callback));
    CheckPopupQueue();
}

void GUIManager::CheckPopupQueue() {
    // A popup destroyed without being dismissed would otherwise count as open and hold up the
    // queue.
    Prune(_showingPopups);
    if (IsLoadingShown()) return;  // FinishLoading looks again
    if (!_showingPopups.empty() || _queuePopup.empty() || !_queuePopup.front()) return;
    std::function<void()> next = std::move(_queuePopup.front());
    // Removed before it runs, because the callback may queue another popup and re-enter this
    // method, which would otherwise run the same entry twice.
    _queuePopup.pop_front();
    next();
}

// An empty callback is dropped. Once the first load is done, an offer goes straight to the queue
// and offerAtStart is not consulted.
void GUIManager::OfferAtStart(std::function<void()> callback) {
    if (!callback) return;
    if (_firstLoadDone)
        AddPopupQueue(std::move(callback));
    else
        _startOffers.push_back(std::move(callback));
}

// --- loading -------------------------------------------------------------------------------

void GUIManager::StartLoading() {
    if (!loadingUi) return;
    if (loadingUi->root) loadingUi->root->SetActive(true);
    Tweens::Kill(loadingUi.get());  // a glide left from the previous load would drag the bar back
    if (loadingUi->progressBar) loadingUi->progressBar->SetValue(0.f);
    loadingUi->StartLoading();
}

void GUIManager::FinishLoading() {
    if (!loadingUi) return;
    loadingUi->StopLoading();
    // The overlay must be inactive before the queue is checked, since CheckPopupQueue returns
    // early while IsLoadingShown is true.
    if (loadingUi->root) loadingUi->root->SetActive(false);
    // What waited for the overlay to go opens now, on the level's first frame.
    CheckPopupQueue();
}

void GUIManager::ReleaseStartOffers() {
    // (a failed map load hides the overlay too, but no level shows: the offers wait on)
    if (_firstLoadDone) return;
    _firstLoadDone = true;
    std::vector<std::function<void()>> offers = std::move(_startOffers);
    _startOffers.clear();
    // All offers are queued before the single check. With three offers and nothing open, the first
    // runs now and two stay queued.
    if (offerAtStart)
        for (auto& offer : offers) _queuePopup.push_back(std::move(offer));
    // Works whichever of this and FinishLoading runs first: if the overlay is still up, nothing
    // opens here and FinishLoading checks the queue again.
    CheckPopupQueue();
}

bool GUIManager::IsLoadingShown() const {
    return loadingUi && loadingUi->root && loadingUi->root->activeSelf();
}
