#pragma once
// The first half of every panel's static Show: asks the panel manager for the panel of the
// class's id (T::kId), checks it is of that class and stores it as the class's Instance. The
// caller then runs the appear step (OnAppear and the panel's Init). Null, with nothing stored,
// when there is no panel manager or the catalogue offers no such panel.
#include "engine/core/Ref.h"
#include "game/ui/GUIManager.h"

class PanelShow {
public:
    template <class T>
    static T* Open(Ref<T>& instance) {
        auto gui = Singleton<GUIManager>::Instance();
        if (!gui) return nullptr;
        auto* panel = dynamic_cast<T*>(gui->NewPanel(T::kId));
        if (!panel) return nullptr;
        instance = panel;
        return panel;
    }
};
