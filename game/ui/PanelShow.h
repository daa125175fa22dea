#pragma once
// The first half of every panel's static Show: asks the panel manager for the panel of the
// class's id (T::kId), checks it is of that class and stores it as the class's Instance. The
// caller then runs the appear step (OnAppear and the panel's Init). Null, with nothing stored,
// when there is no panel manager or the catalogue offers no such panel.
// CloseAfter is the self-closing popups' timer.
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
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

    // Closes `panel` after `seconds` of game time, unless it is closed before. Replaces a close
    // already pending on it (the delayed call is targeted at the panel: Tweens::Kill(panel) drops it).
    template <class T>
    static void CloseAfter(T* panel, float seconds) {
        Tweens::Kill(panel);
        Tweens::DelayedCall(seconds, [self = Ref<T>(panel)] {
            if (self && self->gameObject()->activeSelf()) self->Close();
        }).SetTarget(panel);
    }
};
