#pragma once
// Small helpers on groups of scene objects.
// GetPanelType(name) belongs here too; it arrives with the panel framework.
#include <ranges>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameHelper {
public:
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
