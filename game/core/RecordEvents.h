#pragma once
// Changes to the saved record that screens and characters show.
#include "game/core/EventGlobalManager.h"

struct RecordEvents : EventGroup<RecordEvents> {
    Relay<> OnChangeName;       // after the new name is stored in the saved record
    Relay<bool> OnMoneyChange;  // true after a credit or a spend, false after a refused spend
    Relay<> OnSkinUpdate;       // the equipped outfit changed (or a preview ended)
    Relay<> OnHunterSkinUpdate;
};
