#pragma once
// Keys, outfit previews and the shop.
#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/EventGlobalManager.h"

struct ProgressionEvents : EventGroup<ProgressionEvents> {
    Relay<Vec3> OnCollectKey;   // world position
    Relay<Skin> OnSkinPreview;  // the skin to show
    Relay<> OnOpenShop;
    Relay<> OnCloseShop;
};
