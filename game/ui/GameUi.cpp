/*
 * Fills the panel catalogue that GUIManager reads and reports failed map loads. RegisterPanels
 * pairs each popup's id with a template made from its Build function, and has to run before
 * NewPanel is asked for one of those ids. ShowMapLoadFailed swaps the loading overlay for a
 * message whose button can bring the overlay back and try again.
 */
#include "game/ui/GameUi.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/ui/DemoPopup.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupConsent.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupMessage.h"
#include "game/ui/PopupNewMap.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"

void GameUi::RegisterPanels() {
    const TemplateBase* demoPopup = Templates::FindOrRegister<DemoPopup>("DemoPopup", &DemoPopup::Build);
    const TemplateBase* message =
        Templates::FindOrRegister<PopupMessage>("PopupMessage", &PopupMessage::Build);
    // The small popups, one template each.
    const std::pair<UiPanelType, const TemplateBase*> popups[] = {
        {PopupSetting::kId, Templates::FindOrRegister<PopupSetting>("PopupSetting", &PopupSetting::Build)},
        {PopupRate::kId, Templates::FindOrRegister<PopupRate>("PopupRate", &PopupRate::Build)},
        {PopupNoInternet::kId,
         Templates::FindOrRegister<PopupNoInternet>("PopupNoInternet", &PopupNoInternet::Build)},
        {PopupNotification::kId,
         Templates::FindOrRegister<PopupNotification>("PopupNotification", &PopupNotification::Build)},
        {PopupConsent::kId, Templates::FindOrRegister<PopupConsent>("PopupConsent", &PopupConsent::Build)},
        {PopupInterAdsNotif::kId,
         Templates::FindOrRegister<PopupInterAdsNotif>("PopupInterAdsNotif", &PopupInterAdsNotif::Build)},
        {PopupNewMap::kId, Templates::FindOrRegister<PopupNewMap>("PopupNewMap", &PopupNewMap::Build)},
    };
    // The templates are registered by this point even if there is no config manager; only the
    // catalogue entries are skipped.
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    auto& panels = config->uiConfig.panelInstances;
    panels[UiPanelType::DemoPopup] = demoPopup;
    panels[PopupMessage::kId] = message;
    // Assignment replaces an existing entry, so running this again leaves one template per id.
    for (const auto& [id, tmpl] : popups) panels[id] = tmpl;
}

void GameUi::ShowMapLoadFailed(const std::string& message, std::function<void()> retry) {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    // Read before FinishLoading, which hides the overlay and would make the answer false. The
    // overlay has to go because its layer draws above the popups.
    const bool wasLoading = gui->IsLoadingShown();
    if (wasLoading) gui->FinishLoading();
    PopupMessage::Show("OOPS!", message, "RETRY", [wasLoading, retry = std::move(retry)] {
        // The overlay returns before the retry starts, and only if it was up when the load failed.
        // An empty retry just closes the matter here.
        if (auto manager = Singleton<GUIManager>::Instance(); manager && wasLoading) manager->StartLoading();
        if (retry) retry();
    });
}
