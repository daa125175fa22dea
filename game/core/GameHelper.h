#pragma once
// Small helpers on groups of scene objects, and the rule that tells a panel's kind from its name.
#include <ranges>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

class GameHelper {
public:
    // The kind of a panel from the member name of its UiPanelType: "Screen" wins over "Popup",
    // which wins over "Noti", so PopupNotification is a popup; any other name is None.
    static PanelType GetPanelType(std::string_view name) {
        if (name.find("Screen") != std::string_view::npos) return PanelType::Screen;
        if (name.find("Popup") != std::string_view::npos) return PanelType::Popup;
        if (name.find("Noti") != std::string_view::npos) return PanelType::Notification;
        return PanelType::None;
    }

    // Switches every object of the list on or off; absent entries (null, or a
    // Ref to a destroyed object) are skipped.
    // Takes GameObject* or Ref<GameObject> elements.
    template <std::ranges::input_range R>
    static void SetActive(const R& objects, bool active) {
        for (const auto& entry : objects) {
            if (GameObject* object = Get(entry)) object->SetActive(active);
        }
    }

private:
    static GameObject* Get(GameObject* object) { return object; }
    static GameObject* Get(const Ref<GameObject>& object) { return object.get(); }
};
