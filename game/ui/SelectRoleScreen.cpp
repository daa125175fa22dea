/*
 * Offers a choice of props and hunters, with a delayed button to decline. Show opens the panel and
 * Init draws the candidates, rebuilds the tiles and starts the button's timer. A tile's pick or a
 * refusal leads to RoleSelectedScreen, which passes the role to the match, so nothing here talks
 * to the match about the choice. Init can run again on the same panel, because it clears the old
 * tiles and timer first.
 */
#include "game/ui/SelectRoleScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/HunterSkinConfig.h"
#include "game/core/Utils.h"
#include "game/match/GameController.h"
#include "game/match/Map.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/HunterSelect.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/PropSelect.h"
#include "game/ui/RoleSelectedScreen.h"
#include "game/ui/ZEButton.h"

namespace {
// Up to `count` different entries of `from`, drawn at random, in draw order.
template <class T>
std::vector<T> Draw(std::vector<T> from, int count) {
    // `from` is a copy, so entries can be erased without touching the caller's list. Erasing each
    // drawn entry is what prevents repeats; asking for 3 out of 2 gives just those 2.
    std::vector<T> out;
    while (static_cast<int>(out.size()) < count && !from.empty()) {
        // Relies on Range leaving out its upper bound: with 3 entries the index must be 0, 1 or 2.
        const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())));
        out.push_back(from[i]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

// Tiles sit in a grid of two columns: props on the first row, hunters on the second.
Vec2 TilePlace(int row, int column) {
    // Offsets are from the container's centre. With tiles 400 wide, columns 0 and 1 lie at -220
    // and +220, which leaves the 40 gap between them. Rows are 130 apart, room enough for a
    // caption, and row 0 is the upper one.
    constexpr float kGap = 40.f;
    return Vec2((static_cast<float>(column) - 0.5f) * (PropSelect::kSize.x + kGap),
                (0.5f - static_cast<float>(row)) * (PropSelect::kSize.y + 130.f));
}
}  // namespace

void SelectRoleScreen::Show() {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init();
}

void SelectRoleScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // Stops the button's timer, so it does not fire for a screen that has gone.
    _showRefuse.Kill();
    _instance.Reset();
}

void SelectRoleScreen::Init() {
    GameManager* gm = Gm();
    ConfigManager* cfg = Cfg();
    auto controller = GameController::Instance();
    // Read once for all the tiles; without a game manager the picks are not free.
    const bool isFree = gm ? gm->data.user.freeRoleSelect : false;

    std::vector<const PropConfig*> props;
    // Without a controller or a map there are no prop tiles, but the hunters and the refuse button
    // still appear.
    if (controller && controller->map) props = Draw(controller->map->GetNormalPropConfigs(), kProps);
    std::vector<const HunterSkinConfig*> hunters;
    if (cfg && gm) {
        // Taken by reference on purpose: the pointers collected below point into this group's own
        // list and are kept by the tiles, so they must not refer to a local copy.
        const auto& group = cfg->gameCfg.hunterSkinConfigGroup;
        const HunterSkin equipped = gm->data.user.CurrentHunterSkin();
        std::vector<const HunterSkinConfig*> others;
        for (const HunterSkinConfig& config : group.skinConfigs)
            if (config.id != equipped) others.push_back(&config);
        // The equipped skin goes first, followed by one random other. It was left out of `others`,
        // so it cannot be offered twice. If it has no config, only the random one remains.
        if (const HunterSkinConfig* own = group.GetSkinConfig(equipped)) hunters.push_back(own);
        for (const HunterSkinConfig* other : Draw(others, 1)) hunters.push_back(other);
    }

    if (roleSelectItemContainer) {
        // Gone from sight (and from name look-ups) now; destroyed at the end of the frame.
        for (Transform* old : roleSelectItemContainer->transform()->children())
            old->gameObject()->SetActive(false);
        Utils::DestroyChildren(roleSelectItemContainer->transform());
    }
    // The lists refer to the tiles just removed, and their sizes give the new tiles' names and
    // columns, so they must be empty before the loops.
    _propTiles.clear();
    _hunterTiles.clear();
    Transform* container = roleSelectItemContainer ? roleSelectItemContainer->transform() : nullptr;
    if (container && propSelectItemTemplate)
        for (const PropConfig* prop : props) {
            PropSelect* tile = Instantiate(*propSelectItemTemplate, container);
            // Named before being added to the list: the first tile is Prop1 in column 0, the
            // second Prop2 in column 1.
            tile->gameObject()->SetName("Prop" + std::to_string(_propTiles.size() + 1));
            RectTransform::Of(tile->gameObject())
                ->SetAnchoredPosition(TilePlace(0, static_cast<int>(_propTiles.size())));
            tile->Init(
                prop, [](const PropConfig* picked) { RoleSelectedScreen::Show(picked); }, isFree);
            _propTiles.emplace_back(tile);
        }
    if (container && hunterSelectItemTemplate)
        for (const HunterSkinConfig* hunter : hunters) {
            HunterSelect* tile = Instantiate(*hunterSelectItemTemplate, container);
            tile->gameObject()->SetName("Hunter" + std::to_string(_hunterTiles.size() + 1));
            RectTransform::Of(tile->gameObject())
                ->SetAnchoredPosition(TilePlace(1, static_cast<int>(_hunterTiles.size())));
            tile->Init(
                hunter, [](const HunterSkinConfig* picked) { RoleSelectedScreen::Show(picked); }, isFree);
            _hunterTiles.emplace_back(tile);
        }

    // Hidden at first and shown after kRefuseDelay, so the tiles are seen before the way out.
    if (refuseButton) refuseButton->Hide(false);
    // A second Init would otherwise leave the earlier timer running, and the button would show too
    // soon.
    _showRefuse.Kill();
    Ref<ZEButton> refuse = refuseButton;
    _showRefuse = Tweens::DelayedCall(
                      kRefuseDelay,
                      [refuse] {
                          if (refuse) refuse->Show(false);
                      },
                      /*ignoreTimeScale=*/true)
                      .SetTarget(this);
}

// The cast picks the prop overload of Show; a bare nullptr would fit both and not compile.
void SelectRoleScreen::Refuse() { RoleSelectedScreen::Show(static_cast<const PropConfig*>(nullptr)); }

SelectRoleScreen* SelectRoleScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<SelectRoleScreen>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    Transform* r = root.transform();

    PanelBuilder::Label("Title", r, "CHOOSE YOUR ROLE", style.fontSize.title, Vec2(1000.f, 140.f),
                        Vec2(0.f, 760.f))
        ->SetBold(true);
    RectTransform* container = UiFactory::CreateRect("Tiles", r);
    container->SetSizeDelta(Vec2(1000.f, 1100.f));
    container->SetAnchoredPosition(Vec2(0.f, 40.f));
    // The row captions sit above each row, outside the tile container (which is emptied).
    const float captionY = PropSelect::kSize.y * 0.5f + 60.f;
    // The captions are children of the root, so the container's own offset of 40 is added again
    // here; move one and the other must follow. With tiles 400 high, row 0 is at 265 and captionY
    // is 260, so this caption is at 40 + 265 + 260 = 565.
    PanelBuilder::Label("HideAs", r, "HIDE AS A PROP", style.fontSize.body, Vec2(900.f, 80.f),
                        Vec2(0.f, 40.f + TilePlace(0, 0).y + captionY))
        ->SetColor(Colors::FromHex(0x7be495));
    // Same sum for row 1: 40 - 265 + 260 = 35, in the gap between the two rows.
    PanelBuilder::Label("HuntAs", r, "OR HUNT THEM DOWN", style.fontSize.body, Vec2(900.f, 80.f),
                        Vec2(0.f, 40.f + TilePlace(1, 0).y + captionY))
        ->SetColor(Colors::FromHex(0xff8a8a));
    panel->roleSelectItemContainer = container;
    // Static because the panel keeps only their addresses: they must outlive this call, and later
    // panels share them.
    static const Template<PropSelect> propTile("PropSelect", &PropSelect::Build);
    static const Template<HunterSelect> hunterTile("HunterSelect", &HunterSelect::Build);
    panel->propSelectItemTemplate = &propTile;
    panel->hunterSelectItemTemplate = &hunterTile;

    panel->refuseButton = PanelBuilder::Button("Refuse", r, "NO THANKS", Vec2(440.f, 130.f),
                                               Vec2(0.f, -700.f), P::grey, P::greyShade);
    panel->backButton = panel->refuseButton.get();  // Esc: no thanks, the match picks the prop
    // Changes only how the button appears; the wait before that is timed in Init.
    if (auto* anim = panel->refuseButton->buttonAnim.get()) anim->showAnimType = ShowAnimType::FadeIn;
    Ref<SelectRoleScreen> self(panel);
    // The listener checks its reference before use, so a click that comes after the panel has gone
    // does nothing.
    panel->refuseButton->onClick.AddListener(panel, [self] {
        if (self) self->Refuse();
    });
    return panel;
}
