#include "game/ui/HunterSelect.h"

#include "engine/core/GameObject.h"
#include "game/core/HunterSkinConfig.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/OutfitIcon.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/RoleTile.h"
#include "game/ui/ZEButton.h"

void HunterSelect::Init(const HunterSkinConfig* config,
                        std::function<void(const HunterSkinConfig*)> onSelected, bool isFree) {
    if (icon && config) OutfitIcon::Paint(icon.get(), HunterSkinManager::Address(config->id));
    _hunterSkinConfig = config;
    _onSelected = std::move(onSelected);
    _isFree = isFree;
    if (adsIcon) adsIcon->SetActive(!isFree);
    if (btn) {
        btn->Hide(true);
        btn->Show(false);
    }
}

void HunterSelect::Select() {
    if (_isFree) {
        if (_onSelected) _onSelected(_hunterSkinConfig);
        RoleTile::SpendFreePick();
        return;
    }
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<HunterSelect> self(this);
    ads->ShowRewardedAds(AdPlacement::SelectHunter, [self] {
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
