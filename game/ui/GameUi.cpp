#include "game/ui/GameUi.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/ui/DemoPopup.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupMessage.h"

namespace {
// The registry's template of that name, registered on first use.
template <class T>
const TemplateBase* Registered(const std::string& name, T* (*builder)(GameObject&)) {
    if (const TemplateBase* known = Templates::Find<T>(name)) return known;
    return Templates::Register<T>(name, builder);
}
}  // namespace

void GameUi::RegisterPanels() {
    const TemplateBase* demoPopup = Registered<DemoPopup>("DemoPopup", &DemoPopup::Build);
    const TemplateBase* message = Registered<PopupMessage>("PopupMessage", &PopupMessage::Build);
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    auto& panels = config->uiConfig.panelInstances;
    panels[UiPanelType::DemoPopup] = demoPopup;
    panels[PopupMessage::kId] = message;
}

void GameUi::ShowMapLoadFailed(const std::string& message, std::function<void()> retry) {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    const bool wasLoading = gui->IsLoadingShown();
    if (wasLoading) gui->FinishLoading();
    PopupMessage::Show("OOPS!", message, "RETRY", [wasLoading, retry = std::move(retry)] {
        if (auto manager = Singleton<GUIManager>::Instance(); manager && wasLoading) manager->StartLoading();
        if (retry) retry();
    });
}
