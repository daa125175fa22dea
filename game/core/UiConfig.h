#pragma once
// The panel catalogue: the template of each panel type, filled by the UI code when it registers
// its panels (the templates are code, not data). Not owned: templates live in the registry.
#include <unordered_map>

#include "engine/core/Template.h"
#include "game/core/Enums.h"

class UiConfig {
public:
    std::unordered_map<UiPanelType, const TemplateBase*> panelInstances;
    // Starting points for new screens, popups and buttons; not read by the game at run time.
    const TemplateBase* screenTemplate = nullptr;
    const TemplateBase* popupTemplate = nullptr;
    const TemplateBase* buttonTemplate = nullptr;
};
