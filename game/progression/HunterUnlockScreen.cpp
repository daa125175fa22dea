/*
 * Shows the progress of the hunter outfit being earned and counts the win when it closes. Show
 * opens the panel and Init sets the state before this win; the end of the entrance animation
 * starts the fill, and OnFilled either schedules Close or offers the two buttons. The stored
 * number of wins left is changed in Close alone, so what the bar shows runs one step ahead of the
 * data until then. The _counted flag, cleared by Init and set by Close, limits each showing to one
 * count.
 */
#include "game/progression/HunterUnlockScreen.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/EnumTraits.h"
#include "game/core/GameManager.h"
#include "game/core/HunterSkinConfig.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/OutfitIcon.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"

namespace {
// At least 1, because the result is used as a divisor and, less 1, as the upper bound of a clamp
// that starts at 0.
int LvRequire(const HunterSkinConfig& config) { return std::max(1, config.lvRequire); }
}  // namespace

void HunterUnlockScreen::Show(const HunterSkinConfig& hunterSkinConfig, std::function<void()> onClose) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(hunterSkinConfig, std::move(onClose));
}

// Default as the outfit being earned stands for none. In that case, or when the outfit has no
// configuration, no screen opens and the continuation runs straight away.
void HunterUnlockScreen::ShowForWin(std::function<void()> onClose) {
    auto gm = Singleton<GameManager>::Instance();
    auto cfg = Singleton<ConfigManager>::Instance();
    const HunterSkin earning = gm ? gm->data.user.currentUnlockProgressHunterSkin : HunterSkin::Default;
    const HunterSkinConfig* config = cfg && earning != HunterSkin::Default
                                         ? cfg->gameCfg.hunterSkinConfigGroup.GetSkinConfig(earning)
                                         : nullptr;
    if (config) {
        Show(*config, std::move(onClose));
        if (Instance()) return;
    }
    if (onClose) onClose();
}

std::string HunterUnlockScreen::PercentText(float v) {
    // In the default rounding mode a value of exactly 12.5 becomes "12%" and 37.5 becomes "38%".
    return std::to_string(static_cast<int>(std::nearbyint(v * 100.f))) + "%";
}

void HunterUnlockScreen::Init(const HunterSkinConfig& hunterSkinConfig, std::function<void()> onClose) {
    _hunterSkinConfig = &hunterSkinConfig;
    _onClose = std::move(onClose);
    _counted = false;
    OutfitIcon::Paint(hunterPreview.get(), HunterSkinManager::Address(hunterSkinConfig.id));
    const int lvRequire = LvRequire(hunterSkinConfig);
    int left = lvRequire;
    if (GameManager* gm = Gm())
        if (const int* stored = gm->data.user.hunterSkinLvRequireMap.Find(hunterSkinConfig.id))
            left = *stored;
    // The wins counted before this one: 5 required and 3 left gives 2, so the bar opens at 40%.
    // The upper limit of lvRequire - 1 leaves room for the step of this win, even if the stored
    // number is already 0.
    _currentProgress = std::clamp(lvRequire - left, 0, lvRequire - 1);
    // An earlier showing that filled the bar has switched this label off, so it is switched on
    // again.
    if (progress) progress->gameObject()->SetActive(true);
    SetFill(static_cast<float>(_currentProgress) / static_cast<float>(lvRequire));
    if (claimButton) claimButton->Hide(true);
    if (refuseButton) refuseButton->Hide(true);
}

// The veil covers what is still locked, so it runs opposite to the value: 0.4 shows "40%" and
// leaves 0.6 of the figure covered. The value is stored because the fill tween reads its starting
// point from it.
void HunterUnlockScreen::SetFill(float v) {
    _unlockProgress = v;
    if (fill) fill->SetFillAmount(1.f - v);
    if (progress) progress->SetText(PercentText(v));
}

void HunterUnlockScreen::OnAnimInCompleted() {
    // Once the showing has been closed and counted, a late end of the entrance animation must not
    // start the bar.
    if (!_hunterSkinConfig || _counted) return;
    const int lvRequire = LvRequire(*_hunterSkinConfig);
    // Compared as whole numbers, so no float rounding decides whether the outfit is offered. With
    // 5 required, 2 counted wins fill to 0.6 and go on to the timed close; 4 fill to 1 and unlock.
    const bool unlocked = _currentProgress + 1 == lvRequire;
    const float target = static_cast<float>(_currentProgress + 1) / static_cast<float>(lvRequire);
    Ref<HunterUnlockScreen> self(this);
    Tweens::Kill(this);
    Tweens::To<float>([self] { return self ? self->_unlockProgress : 0.f; },
                      [self](float v) {
                          if (self) self->SetFill(v);
                      },
                      target, kFillSeconds)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([self, unlocked] {
            if (self) self->OnFilled(unlocked);
        });
}

void HunterUnlockScreen::OnFilled(bool unlocked) {
    if (!unlocked) {
        Ref<HunterUnlockScreen> self(this);
        // Aimed at this screen, so the Kill in Close also cancels the wait if the player leaves
        // first.
        Tweens::DelayedCall(
            kCloseDelay,
            [self] {
                if (self) self->Close();
            },
            true)
            .SetTarget(this);
        return;
    }
    AudioAssistant::Shot(TypeSound::UnlockItem);
    // The claim button appears at almost the same height as the percentage, so the label has to
    // make way.
    if (progress) progress->gameObject()->SetActive(false);
    if (claimButton) claimButton->Show(false);
    if (refuseButton) refuseButton->Show(false);
}

void HunterUnlockScreen::Claim() {
    if (!_hunterSkinConfig) return;
    auto adManager = Singleton<AdManager>::Instance();
    if (!adManager) return;
    Ref<HunterUnlockScreen> self(this);
    // Copied out because the reward may arrive when the screen is gone; the outfit is still
    // granted then, and only the Close is skipped.
    const HunterSkin id = _hunterSkinConfig->id;
    adManager->ShowRewardedAds(kClaimHunter, [self, id] {
        if (auto gm = Singleton<GameManager>::Instance()) {
            // Written before Close, which may move on to the next outfit and should find this one
            // already owned.
            gm->data.user.hunterSkinUnlockedMap[id] = true;
            gm->data.user.SetCurrentHunterSkin(id);
        }
        AnalyticManager::LogEvent("UnlockHunter", AnalyticParam::id, std::string(ToString(id)));
        if (self) self->Close();
    });
}

void HunterUnlockScreen::Close() {
    // A reward arriving after a refusal, or a second press, must not count the win twice.
    if (_counted) return;
    _counted = true;
    // Stops a fill or a timed close still running for this showing.
    Tweens::Kill(this);
    UIPanel::Close();
    if (GameManager* gm = Gm(); gm && _hunterSkinConfig) {
        UserData& user = gm->data.user;
        int& left = user.hunterSkinLvRequireMap[_hunterSkinConfig->id];
        left -= 1;
        // With 5 required and 1 left, this win brings the number to 0: it goes back to 5 and the
        // next outfit is asked for. That happens whether the outfit was claimed or refused, so a
        // refused one starts again from an empty bar.
        if (left <= 0) {
            left = _hunterSkinConfig->lvRequire;
            user.GetNextUnlockHunterSkinConfig();
        }
    }
    // Moved out before the call because the continuation may open this screen again, and Init
    // would then store a new _onClose that must not be cleared afterwards.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

void HunterUnlockScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // From here Instance() is empty, which tells callers that the screen is not showing.
    _instance.Reset();
}

// --- template ------------------------------------------------------------------------------

HunterUnlockScreen* HunterUnlockScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* screen = root.AddComponent<HunterUnlockScreen>();
    screen->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(900.f, 1380.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "NEW HUNTER");

    // The figure, its locked part covered by a dark veil that shrinks as the bar fills.
    Image* frame = UiFactory::CreateImage("Frame", c, P::track);
    frame->rectTransform()->SetSizeDelta(Vec2(520.f));
    frame->rectTransform()->SetAnchoredPosition(Vec2(0.f, 150.f));
    frame->SetCornerRadius(style.cornerRadius * 1.5f);
    screen->hunterPreview = OutfitIcon::Build(frame->transform(), "", Vec2(470.f), Vec2(0.f));
    Image* veil = UiFactory::CreateImage("Fill", frame->transform(), Colors::FromHex(0x0d0e24, 0.82f));
    veil->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    veil->rectTransform()->SetSizeDelta(Vec2(0.f));
    veil->SetCornerRadius(style.cornerRadius * 1.5f);
    // A vertical fill held at the top: as the amount drops, the veil shrinks upwards and the
    // figure is uncovered from the feet.
    veil->SetType(Image::Type::Filled);
    veil->SetFillMethod(Image::FillMethod::Vertical);
    veil->SetFillOrigin(Image::OriginVertical::Top);
    veil->SetRaycastTarget(false);
    screen->fill = veil;

    screen->progress =
        PanelBuilder::Label("Progress", c, "0%", style.fontSize.huge, Vec2(600.f, 160.f), Vec2(0.f, -240.f));
    screen->progress->SetBold(true);
    screen->progress->SetColor(P::accent);
    PanelBuilder::Label("Hint", c, "Win levels to unlock new hunters", style.fontSize.small,
                        Vec2(800.f, 60.f), Vec2(0.f, -350.f))
        ->SetColor(P::muted);
    screen->claimButton = PanelBuilder::Button("Claim", c, "CLAIM", Vec2(560.f, 150.f), Vec2(0.f, -250.f),
                                               P::green, P::greenShade);
    screen->refuseButton = PanelBuilder::Button("Refuse", c, "NO, THANKS", Vec2(560.f, 120.f),
                                                Vec2(0.f, -440.f), P::grey, P::greyShade);
    for (ZEButton* button : {screen->claimButton.get(), screen->refuseButton.get()}) {
        auto* anim = button->GetComponent<ButtonAnim>();
        anim->showAnimType = ShowAnimType::FromScale;
        anim->initScale = 0.5f;
        anim->showAnimEasingType = EasingType::OutBack;
    }
    Ref<HunterUnlockScreen> self(screen);
    screen->claimButton->onClick.AddListener(screen, [self] {
        if (self) self->Claim();
    });
    screen->backButton = screen->refuseButton.get();  // Esc: no, thanks
    screen->refuseButton->onClick.AddListener(screen, [self] {
        if (self) self->Close();
    });
    PanelAnim* anim = PanelBuilder::PopupSlide(*screen, card, AnimInType::FromScale, AnimOutType::FadeAlpha);
    anim->initScale = 0.7f;
    anim->animInEasingType = EasingType::OutBack;
    // The bar starts moving only when the card has finished arriving, so the player first sees the
    // old progress.
    anim->animInCompletedEvent.AddListener(screen, [self] {
        if (self) self->OnAnimInCompleted();
    });
    return screen;
}
