/*
 * Sets up a hunter tile and answers its click: Init stores the config, the callback and the free
 * flag, and a click runs Select, which passes the stored config to the callback once
 * RoleTile::Pick lets the pick through.
 */
#include "game/ui/HunterSelect.h"

#include "engine/core/GameObject.h"
#include "game/core/HunterSkinConfig.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/OutfitIcon.h"
#include "game/services/AdPlacement.h"
#include "game/ui/RoleTile.h"
#include "game/ui/ZEButton.h"

void HunterSelect::Init(const HunterSkinConfig* config,
                        std::function<void(const HunterSkinConfig*)> onSelected, bool isFree) {
    if (icon && config) OutfitIcon::Paint(icon.get(), HunterSkinManager::Address(config->id));
    _hunterSkinConfig = config;
    _onSelected = std::move(onSelected);
    _isFree = isFree;
    RoleTile::Present(adsIcon.get(), btn.get(), isFree);
}

void HunterSelect::Select() {
    // The tile is held by a Ref and checked again, because the pick may come only after an ad,
    // when the tile can already be gone.
    RoleTile::Pick(_isFree, AdPlacement::SelectHunter, [self = Ref<HunterSelect>(this)] {
        if (self && self->_onSelected) self->_onSelected(self->_hunterSkinConfig);
    });
}

HunterSelect* HunterSelect::Build(GameObject& root) {
    RoleTile tile = RoleTile::Build(root, kSize, Colors::FromHex(0xff5a5a), "HUNTER");
    auto* select = root.AddComponent<HunterSelect>();
    select->icon = OutfitIcon::Build(tile.plate, "", Vec2(kSize.x - 180.f), Vec2(0.f, -6.f));
    select->adsIcon = tile.adsIcon;
    select->btn = tile.btn;
    Ref<HunterSelect> self(select);
    tile.btn->onClick.AddListener(select, [self] {
        if (self) self->Select();
    });
    return select;
}
