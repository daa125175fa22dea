#pragma once
// The game's own screens over the running game, for looking at them (`--sandbox shop`,
// `--sandbox popups --popup NAME`): the game starts as usual (with the save of --save-dir), and
// once the first level shows, the chosen panel opens: the shop with a few outfits owned and coins
// to spend, or one popup by name (setting, rate, nointernet, notification, consent, interads,
// newmap, hunters, unlock).
#include <string>
#include <vector>

#include "app/sandbox/Sandboxes.h"

class ScreensSandbox {
public:
    static bool BuildShop(const SandboxOptions& options);
    static bool BuildPopups(const SandboxOptions& options);
    static const std::vector<std::string>& PopupNames();
};
