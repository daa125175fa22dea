/*
 * Runs a room of closed chests that are paid for with keys. Show refuses to open without a full
 * set of keys; OnAppear then hides one gift among coin amounts and gives the chests their
 * callbacks. An opened chest comes back through OnChestOpened, which spends the key, adds any
 * coins and calls UpdateKey. UpdateKey switches between choosing and being out of keys, with
 * keyContainer's active flag remembering which state holds, and GetKeyAds leads back to choosing.
 * The key count itself lives in the user data.
 */
#include "game/progression/PopupChestRoom.h"

#include "engine/core/Random.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr Vec2 kCardSize{980.f, 1600.f};
constexpr Vec2 kChestSize{270.f, 250.f};
constexpr float kChestGap = 30.f;
}  // namespace

bool PopupChestRoom::Show() {
    auto gm = Singleton<GameManager>::Instance();
    if (!gm || gm->data.user.KeyCount() < UserData::MaxKeyCount) return false;
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return false;
    auto* panel = dynamic_cast<PopupChestRoom*>(gui->NewPanel(UiPanelType::PopupChestRoom));
    if (!panel) return false;
    _instance = panel;
    panel->OnAppear();
    return true;
}

void PopupChestRoom::OnAppear() {
    UIPanel::OnAppear();
    const int count = static_cast<int>(chestItems.size());
    _giftIndex = count > 0 ? Random::Range(0, count) : 0;
    auto config = Singleton<ConfigManager>::Instance();
    // A copy, so that values can be struck off below without touching the config.
    std::vector<int32_t> pool =
        config ? config->gameCfg.extraFeatureConfig.chestRoomCoinRewardValues : std::vector<int32_t>{};
    Ref<PopupChestRoom> self(this);
    for (int i = 0; i < count; ++i) {
        if (!chestItems[i]) continue;
        if (i == _giftIndex) {
            chestItems[i]->InitGift([self] {
                // The gift reports zero coins, so OnChestOpened takes the key but adds no money.
                if (self) self->OnChestOpened(0);
            });
            continue;
        }
        int value = 0;  // the loader refuses a pool shorter than the coin chests
        if (!pool.empty()) {
            const int at = Random::Range(0, static_cast<int>(pool.size()));
            value = pool[at];
            // Values are drawn without replacement: two chests draw the same amount only if the
            // config lists it twice.
            pool.erase(pool.begin() + at);
        }
        chestItems[i]->InitCoin(value, [self, value] {
            if (self) self->OnChestOpened(value);
        });
    }
    UpdateKey();
}

void PopupChestRoom::OnDisappear() {
    UIPanel::OnDisappear();
    // A newer panel may have taken over _instance by now, so it is cleared only if it still names
    // this one.
    if (_instance.get() == this) _instance.Reset();
}

void PopupChestRoom::OnChestOpened(int coins) {
    auto* gm = Gm();
    if (!gm) return;
    UserData& user = gm->data.user;
    user.SetKeyCount(user.KeyCount() - 1);
    if (coins > 0) gm->AddMoney(coins);
    UpdateKey();
}

// Closing or peeking the chests happens only on a change of state. Keys in hand while keyContainer
// is inactive means the room was just built or had run out, so unclaimed chests close and the
// button goes. The icons are redrawn whenever keys are left: with k = 2, icons 0 and 1 show.
void PopupChestRoom::UpdateKey() {
    auto* gm = Gm();
    const int k = gm ? gm->data.user.KeyCount() : 0;
    if (k > 0) {
        if (keyContainer && !keyContainer->activeSelf()) {
            keyContainer->SetActive(true);
            for (auto& chest : chestItems)
                if (chest && !chest->Claimed()) chest->HideReward();
            if (getKeyButton) getKeyButton->Hide(true);
        }
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) keys[i]->SetActive(static_cast<int>(i) < k);
        return;
    }
    if (!keyContainer || !keyContainer->activeSelf()) return;
    keyContainer->SetActive(false);
    bool anyClosed = false;
    for (auto& chest : chestItems) {
        if (!chest || chest->Claimed()) continue;
        anyClosed = true;
        chest->PeekReward();
    }
    // Once all chests are claimed there is nothing to spend more keys on, so the button is not
    // offered.
    if (anyClosed && getKeyButton) getKeyButton->Show(false);
}

void PopupChestRoom::GetKey() {
    if (auto* gm = Gm()) gm->data.user.SetKeyCount(gm->data.user.KeyCount() + kKeysFromButton);
    UpdateKey();
}

void PopupChestRoom::GetKeyAds() {
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    // The ad can outlast the panel, hence the Ref that is tested when the callback runs.
    Ref<PopupChestRoom> self(this);
    ads->ShowRewardedAds(kGetKeyPlacement, [self] {
        if (self) self->GetKey();
    });
}

PopupChestRoom* PopupChestRoom::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupChestRoom>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "CHEST ROOM");
    RewardWidgets::CloseButton(card, *panel);

    const float keysY = kCardSize.y * 0.5f - 290.f;
    RectTransform* keyBox = UiFactory::CreateRect("Keys", c);
    keyBox->SetSizeDelta(Vec2(600.f, 130.f));
    keyBox->SetAnchoredPosition(Vec2(0.f, keysY));
    for (int i = 0; i < UserData::MaxKeyCount; ++i) {
        // Three places centred on the box, at -140, 0 and 140. The slots belong to keyBox, not
        // KeyContainer, so they stay visible when the icons are hidden.
        const Vec2 at((i - 1) * 140.f, 0.f);
        RewardWidgets::Piece("Slot", keyBox->transform(), Vec2(120.f), at, Colors::FromHex(0x000000, 0.3f),
                             60.f);
    }
    RectTransform* keyContainer = UiFactory::CreateRect("KeyContainer", keyBox->transform());
    keyContainer->SetSizeDelta(Vec2(600.f, 130.f));
    for (int i = 0; i < UserData::MaxKeyCount; ++i)
        panel->keys.push_back(
            RewardWidgets::KeyIcon(keyContainer->transform(), 100.f, Vec2((i - 1) * 140.f, 0.f)));
    panel->keyContainer = keyContainer->gameObject();
    // Inactive from the start, so the first UpdateKey with keys counts as a change of state.
    keyContainer->gameObject()->SetActive(false);
    PanelBuilder::Label("Hint", c, "Each chest takes one key", style.fontSize.small, Vec2(800.f, 60.f),
                        Vec2(0.f, keysY - 110.f))
        ->SetColor(P::muted);

    // With these sizes keysY is 510 and the first row centres on 205; the next rows step down by
    // 280, to -75 and -355.
    const float gridTop = keysY - 180.f - kChestSize.y * 0.5f;
    for (int i = 0; i < kChests; ++i) {
        const int row = i / 3, col = i % 3;
        const Vec2 at((col - 1) * (kChestSize.x + kChestGap), gridTop - row * (kChestSize.y + kChestGap));
        panel->chestItems.push_back(ChestItem::Build(c, kChestSize, at));
    }

    panel->getKeyButton =
        PanelBuilder::Button("GetKey", c, "+3 KEYS (AD)", Vec2(520.f, 160.f),
                             Vec2(0.f, -kCardSize.y * 0.5f + 150.f), P::green, P::greenShade);
    if (auto* anim = panel->getKeyButton->GetComponent<ButtonAnim>()) {
        anim->showAnimType = ShowAnimType::FromScale;
        anim->initScale = 0.6f;
    }
    Ref<PopupChestRoom> self(panel);
    panel->getKeyButton->onClick.AddListener(panel, [self] {
        if (self) self->GetKeyAds();
    });
    panel->getKeyButton->gameObject()->SetActive(false);

    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}
