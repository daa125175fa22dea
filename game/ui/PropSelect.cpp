/*
 * Runs one prop tile of a choice. Build creates the widgets and ties the button to Select; Init
 * then supplies the prop, the callback and whether the pick is free. Select leaves the free-or-ad
 * decision to RoleTile::Pick and reports the stored prop once that calls back.
 */
#include "game/ui/PropSelect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "game/core/PropConfig.h"
#include "game/services/AdPlacement.h"
#include "game/ui/RoleTile.h"
#include "game/ui/ZEButton.h"

// A null propConfig blanks the picture and name, and the callback would then receive null.
void PropSelect::Init(const PropConfig* propConfig, std::function<void(const PropConfig*)> onSelected,
                      bool isFree) {
    if (icon) icon->SetSprite(propConfig ? propConfig->icon : "");
    if (propName) propName->SetText(propConfig ? propConfig->name : "");
    _propConfig = propConfig;
    _onSelected = std::move(onSelected);
    _isFree = isFree;
    RoleTile::Present(adsIcon.get(), btn.get(), isFree);
}

void PropSelect::Select() {
    // The pick may complete after an ad, so the tile is held by Ref and tested again, as is the
    // callback.
    RoleTile::Pick(_isFree, AdPlacement::SelectHider, [self = Ref<PropSelect>(this)] {
        if (self && self->_onSelected) self->_onSelected(self->_propConfig);
    });
}

PropSelect* PropSelect::Build(GameObject& root) {
    RoleTile tile = RoleTile::Build(root, kSize, Colors::FromHex(0x4cc46a), "");
    auto* select = root.AddComponent<PropSelect>();
    Image* picture = UiFactory::CreateImage("Icon", tile.plate, Colors::white);
    // A square of 270 units, from the tile's width of 440 less 170.
    picture->rectTransform()->SetSizeDelta(Vec2(kSize.x - 170.f));
    picture->SetRaycastTarget(false);
    select->icon = picture;
    select->propName = tile.caption;
    select->adsIcon = tile.adsIcon;
    select->btn = tile.btn;
    Ref<PropSelect> self(select);
    tile.btn->onClick.AddListener(select, [self] {
        if (self) self->Select();
    });
    return select;
}
