/*
 * Runs the screen after a win, from opening to the next level. Show opens the panel and Init
 * resets the per-showing flags, starts the progress sequence and schedules the delayed steps. A
 * press reaches Claim or ClaimAds, both of which pay through Pay, and Pay schedules NextLevel.
 * Callbacks that may answer late hold a Ref to the screen, and those that pay, reopen or leave
 * also carry the _showing number they started with. Build assembles the controls and connects the
 * two buttons.
 */
#include "game/ui/VictoryScreen.h"

#include <limits>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/characters/IProp.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/KeyStatus.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/RewardOffers.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/CharacterStatus.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/MultiplierBar.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/PopupNewMap.h"
#include "game/ui/ResultScreenParts.h"
#include "game/ui/UiConfetti.h"
#include "game/ui/ZEButton.h"

// Sections: showing · claims · leaving · template

namespace {
constexpr float kKeyDelay = 0.8f;       // real time before the level's key flies in
constexpr float kProgressScale = 1.1f;  // the bar grows while it fills
constexpr float kProgressStepSeconds = 0.5f;
constexpr int kConfettiPieces = 160;
constexpr float kTitlePopSeconds = 0.5f;

// Where a claim button's face puts "CLAIM", the coin and the amount.
struct ClaimFaceLayout {
    Vec2 captionSize;
    float captionX;
    float coinSize;
    Vec2 valueSize;
    float valueX;
};
// With centred rects the parts sit side by side: the caption spans x -300 to 0, the 80-wide coin
// at x 40 spans 0 to 80, and the amount 80 to 320. Changing one width means moving its neighbours.
const ClaimFaceLayout kMultipliedFace{Vec2(300.f, 160.f), -150.f, 80.f, Vec2(240.f, 160.f), 200.f};
const ClaimFaceLayout kPlainFace{Vec2(220.f, 100.f), -100.f, 60.f, Vec2(160.f, 100.f), 160.f};

// Puts the caption, the coin and the amount on a claim button's face; answers the amount's label.
Text* ClaimFace(ZEButton* button, const ClaimFaceLayout& look, int captionFont, int valueFont) {
    // A button without a "Face" child carries the parts on its own transform.
    Transform* face = button->transform()->Find("Face");
    if (!face) face = button->transform();
    PanelBuilder::Label("Caption", face, "CLAIM", captionFont, look.captionSize, Vec2(look.captionX, 0.f))
        ->SetBold(true);
    Image* coin = UiFactory::CreateImage("Coin", face, Colors::white);
    coin->SetSprite("coin");
    // The coin lies over the button, so it must not take the press itself.
    coin->SetRaycastTarget(false);
    coin->rectTransform()->SetSizeDelta(Vec2(look.coinSize));
    coin->rectTransform()->SetAnchoredPosition(Vec2(40.f, 0.f));
    Text* value = PanelBuilder::Label("Value", face, "0", valueFont, look.valueSize, Vec2(look.valueX, 0.f),
                                      TextAnchor::MiddleLeft);
    value->SetBold(true);
    return value;
}
}  // namespace

// --- showing -------------------------------------------------------------------------------

void VictoryScreen::Show(IProp* player, const std::vector<IProp*>& bots, int reward) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(player, bots, reward);
}

void VictoryScreen::Init(IProp* player, const std::vector<IProp*>& bots, int reward) {
    // Raised before anything else, so ad answers and delayed steps from an earlier showing no
    // longer match and drop out.
    ++_showing;
    // Stops what an earlier showing left targeted at this screen, such as the progress sequence or
    // the pending reveal of the claim button. It has to stay above PlayProgress and ShowAfter, or
    // it would kill the new ones.
    Tweens::Kill(this);
    ResultScreenParts::Fill(characterStatusContainer.get(), characterStatusTemplate, player, bots);

    GameManager* gm = Gm();
    const int level = gm ? gm->data.user.level : 1;
    if (levelProgress) {
        levelProgress->Init(level);
        // Read after Init(level). If the bar still requires 3 wins, r is 2 and the text asks for
        // two more; if it requires 1, r is 0 and this win unlocks the map.
        const int r = levelProgress->NextMapRequired() - 1;  // wins still needed after this one
        if (progressDescription)
            progressDescription->SetText(r < 1 ? std::string("Next map unlocked!")
                                               : ResultScreenParts::WinMoreText(r));
    }

    // The flags guard different steps: _isClaimed blocks both claims, _paid blocks a second
    // payment and _leaving a second NextLevel.
    _isClaimed = false;
    _paid = false;
    _leaving = false;
    _reward = reward;
    if (rewardValue) rewardValue->SetText(Utils::ToFormatString(reward));

    if (multiplierBar) {
        Ref<VictoryScreen> self(this);
        // Old listeners go first, so repeated showings don't stack them. The new one is added
        // before Run, so a multiplier announced as the bar starts reaches the label.
        multiplierBar->OnSetMultiplier.RemoveAll();
        multiplierBar->OnSetMultiplier.AddListener(this, [self] {
            if (self && self->multipliedRewardValue && self->multiplierBar)
                self->multipliedRewardValue->SetText(
                    Utils::ToFormatString(self->_reward * self->multiplierBar->Multiplier()));
        });
        multiplierBar->Run();
    }

    PlayProgress();

    // Only the multiplied claim waits; the plain claim is not hidden here.
    if (claimButton) claimButton->ShowAfter(kRevealSeconds, this);

    // The stored level stays as it is until NextLevel raises it, so code running before that still
    // sees the won level.
    if (gm) gm->LoadMap(level + 1);  // the next level's map loads while the screen is up
    if (auto ads = Singleton<AdManager>::Instance()) ads->ShowInterstitialAd(AdPlacement::WinLevel, false);
    // The ad mark is hidden only while the free claim is available; without a game manager it
    // shows.
    if (adsIcon) adsIcon->SetActive(!(gm && gm->data.user.freeWinRewardClaimAds));

    if (RewardOffers::LevelHasKey(level)) {
        // The position is copied now because the player may be gone when the delay ends. Without a
        // player the key starts from the world origin.
        const Vec3 from = player && player->Trans() ? player->Trans()->position() : Vec3(0.f);
        Ref<VictoryScreen> self(this);
        ResultScreenParts::Later(this, kKeyDelay, [self, from] {
            if (self) self->HandOverKey(from);
        });
    }
    if (title) {
        // The pop runs on the title's own transform, so it gets its own kill besides the one on
        // the screen. It restarts from 0.3 and overshoots slightly before settling at 1.
        Transform* t = title->transform();
        Tweens::Kill(t);
        t->SetLocalScale(Vec3(0.3f));
        Tweens::Scale(t, 1.f, kTitlePopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
    if (confetti) {
        // Strips left from an earlier showing go first; the 160 new ones start over 1.5 seconds,
        // about 107 a second.
        confetti->Clear();
        confetti->Burst(kConfettiPieces, 1.5f);
    }
}

// With the dim layer the steps are a 0.5 s wait, 0.5 s dimming, 0.5 s growing, the fill, 0.5 s
// shrinking and 0.5 s clearing: 2.5 s plus the fill. Without it they take 1.5 s plus the fill.
void VictoryScreen::PlayProgress() {
    if (!levelProgress) return;
    Ref<VictoryScreen> self(this);
    Ref<LevelProgress> progress = levelProgress;
    Transform* bar = levelProgress->transform();
    // A sequence killed halfway may have left the bar enlarged.
    bar->SetLocalScale(Vec3(1.f));
    auto sequence = Tweens::Sequence();
    sequence.AppendInterval(0.5f);
    if (bgFade) {
        bgFade->SetAlpha(0.f);
        Ref<CanvasGroup> fade = bgFade;
        // The layer is switched on only after the wait and at alpha 0, so the dim starts without a
        // jump. The callback at the end switches it off again.
        sequence.AppendCallback([fade] {
            if (fade) fade->gameObject()->SetActive(true);
        });
        sequence.Append(UiTweens::Alpha(bgFade.get(), 1.f, kProgressStepSeconds));
    }
    sequence.Append(Tweens::Scale(bar, kProgressScale, kProgressStepSeconds));
    // The popup needs both a completed run and a next map to show; a win in the middle of a run
    // only moves the bar.
    sequence.Append(levelProgress->UpdateProgress([self, progress](bool runCompleted) {
        if (runCompleted && self && progress && progress->NextMapConfig())
            PopupNewMap::Show(*progress->NextMapConfig());
    }));
    sequence.Append(Tweens::Scale(bar, 1.f, kProgressStepSeconds));
    if (bgFade) {
        Ref<CanvasGroup> fade = bgFade;
        sequence.Append(UiTweens::Alpha(bgFade.get(), 0.f, kProgressStepSeconds));
        sequence.AppendCallback([fade] {
            if (fade) fade->gameObject()->SetActive(false);
        });
    }
    // As the target is the screen, the kill at the start of Init stops the whole sequence.
    sequence.SetUpdate(true).SetTarget(this);
}

void VictoryScreen::HandOverKey(Vec3 worldPos) {
    if (auto* ev = ProgressionEvents::Instance()) ev->OnCollectKey.Dispatch(worldPos);
}

void VictoryScreen::OnDisappear() {
    UIPanel::OnDisappear();
    if (multiplierBar) multiplierBar->Stop();
    // Besides emptying Instance(), this tells NextLevel that the screen is already closed, so it
    // does not close it twice.
    _instance.Reset();
}

// --- claims --------------------------------------------------------------------------------

void VictoryScreen::Claim(Transform* spawn) {
    if (_isClaimed) return;
    _isClaimed = true;
    Pay(_reward, spawn);  // the multiplier bar keeps moving
}

void VictoryScreen::ClaimAds(Transform* spawn) {
    if (_isClaimed || !multiplierBar) return;
    GameManager* gm = Gm();
    // Frozen at the pointer's multiplier when pressed, paid when the reward comes.
    const int value = _reward * multiplierBar->Multiplier();
    Ref<VictoryScreen> self(this);
    // An ad can outlast the pressed control; the Ref then yields null and the coins use the
    // effect's own spawn point.
    Ref<Transform> from(spawn);
    const int showing = _showing;
    // Capturing plain this is enough here, because freeze is only called before ClaimAds returns
    // and is never stored.
    auto freeze = [this] {
        _isClaimed = true;
        multiplierBar->Stop();
    };
    // The free claim pays at once without an ad and is then used up, so the next showing has the
    // ad mark again. Pay tests _paid and not _isClaimed, so it may run before freeze.
    if (gm && gm->data.user.freeWinRewardClaimAds) {
        Pay(value, spawn);
        freeze();
        gm->data.user.freeWinRewardClaimAds = false;
        return;
    }
    auto ads = Singleton<AdManager>::Instance();
    // Nothing is frozen yet, so the plain claim still works.
    if (!ads) return;
    // Pays the amount taken at the press: a reward of 50 at x3 pays 150, wherever the pointer is
    // by then. An answer for an earlier showing is ignored.
    auto pay = [self, from, value, showing] {
        if (self && self->_showing == showing) self->Pay(value, from.get());
    };
    auto finished = [self, showing] {
        if (self) self->ReopenIfUnrewarded(showing);
    };
    const bool started = ads->ShowRewardedAds(AdPlacement::ClaimMoneyAds, pay, {}, finished);
    // An ad that fails to start while ads are enabled leaves both claims open for another press.
    if (started || !GameManager::EnableAds()) freeze();
}

void VictoryScreen::ReopenIfUnrewarded(int showing) {
    // An ad closed before its end grants nothing: after a moment for a late reward, both claims
    // are offered again instead of leaving the player on a frozen screen.
    Ref<VictoryScreen> self(this);
    ResultScreenParts::Later(this, kUnrewardedGrace, [self, showing] {
        // Nothing reopens if the screen is gone, shown anew, already paid or leaving. Otherwise
        // both claims work again and the bar moves on.
        if (!self || self->_showing != showing || self->_paid || self->_leaving) return;
        self->_isClaimed = false;
        if (self->multiplierBar) self->multiplierBar->Run();
    });
}

void VictoryScreen::Pay(int value, Transform* spawn) {
    if (_paid) return;  // one pay per showing, whatever answers arrive
    // Setting both flags also covers a reward that comes after the claims were reopened: it still
    // pays once and closes them. If the plain claim was taken meanwhile, the late reward is
    // refused above.
    _paid = true;
    _isClaimed = true;
    // Ten coins at 0.05 s apart take about half a second, well inside the 2 s before the next
    // level. Without the effect the money is added directly.
    if (moneyClaimFx)
        moneyClaimFx->ClaimMoney(value, spawn, kCoinLoops, kCoinInterval);
    else if (GameManager* gm = Gm())
        gm->AddMoney(value);
    Ref<VictoryScreen> self(this);
    const int showing = _showing;
    ResultScreenParts::Later(this, kNextLevelSeconds, [self, showing] {
        if (self && self->_showing == showing) self->NextLevel();
    });
    AudioAssistant::Shot(TypeSound::CollectMoney);
}

// --- leaving -------------------------------------------------------------------------------

void VictoryScreen::NextLevel() {
    // The level must rise only once per showing, whoever calls this.
    if (_leaving) return;
    _leaving = true;
    GameManager* gm = Gm();
    // Kept from before the increment: after winning level 4, level 5 loads but the offers are
    // those of level 4.
    const int wonLevel = gm ? gm->data.user.level : 0;
    // Captures the number and not the screen, since the screen may be closed by the time this
    // runs.
    auto advance = [wonLevel] {
        auto manager = Singleton<GameManager>::Instance();
        if (!manager) return;
        // An edited record may stand at the last level there is: stay there rather than overflow.
        if (manager->data.user.level < std::numeric_limits<int32_t>::max()) manager->data.user.level += 1;
        // The map was preloaded when the screen opened. Once the level is up, the won level's
        // offers follow (the leaderboard, then the chest room with three keys).
        manager->LoadLevel(manager->data.user.level, false,
                           [wonLevel] { RewardOffers::OfferAfterWin(wonLevel); });
    };
    // The level rises inside advance and not here, because the unlock screen may come first.
    HunterUnlockScreen::ShowForWin(advance);
    // The unlock screen, a screen itself, has closed this one already when it showed.
    if (gameObject()->activeSelf() && _instance.get() == this) Close();
}

// --- template ------------------------------------------------------------------------------

VictoryScreen* VictoryScreen::Build(GameObject& root, const MultiplierBarConfig& barConfig) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* screen = root.AddComponent<VictoryScreen>();
    screen->openSound = TypeSound::Win;
    screen->closeSound = TypeSound::None;
    screen->root = PanelBuilder::Root(root);
    Transform* t = root.transform();
    ResultScreenParts::Backdrop(t, Colors::FromHex(0x1b1d4a, 0.78f));
    // Built right after the backdrop, so the controls created later lie over the strips.
    screen->confetti = UiConfetti::Build(t);

    // Top: the money counter and the title.
    RectTransform* top = ResultScreenParts::Band("Top", t, ResultScreenParts::Edge::Top);
    screen->money = MoneyTween::Build(top->transform(), Vec2(330.f, -110.f));
    RectTransform* titleGroup = UiFactory::CreateRect("TitleGroup", top->transform());
    titleGroup->SetSizeDelta(Vec2(1000.f, 200.f));
    titleGroup->SetAnchoredPosition(Vec2(0.f, -260.f));
    ResultScreenParts::Title(titleGroup->transform(), "VICTORY!", P::accent, Vec2(0.f));
    screen->title = titleGroup;
    screen->keyStatus = KeyStatus::Build(top->transform());
    RectTransform::Of(screen->keyStatus->gameObject())->SetAnchoredPosition(Vec2(-300.f, -110.f));
    RectTransform::Of(screen->keyStatus->gameObject())->SetLocalScale(Vec3(0.7f));

    // Middle: who took part, and the map's progress.
    screen->characterStatusContainer = ResultScreenParts::List(t, Vec2(0.f, 330.f));
    screen->characterStatusTemplate = ResultScreenParts::RowTemplate();

    // Bottom: the reward, the multiplier and the two claims.
    RectTransform* bottom = ResultScreenParts::Band("Bottom", t, ResultScreenParts::Edge::Bottom);
    Transform* b = bottom->transform();
    screen->multiplierBar = MultiplierBar::Build(b, Vec2(0.f, 590.f), barConfig);

    ZEButton* claimAds = PanelBuilder::Button("ClaimAds", b, "", Vec2(680.f, 180.f), Vec2(0.f, 310.f),
                                              P::green, P::greenShade);
    screen->multipliedRewardValue =
        ClaimFace(claimAds, kMultipliedFace, style.fontSize.button, style.fontSize.title);
    screen->adsIcon = ResultScreenParts::AdMark(claimAds->transform());
    ResultScreenParts::PopIn(claimAds);
    // claimButton is the multiplied claim, the one Init reveals late.
    screen->claimButton = claimAds;

    // The plain claim: the reward as it is.
    ZEButton* claim =
        PanelBuilder::Button("Claim", b, "", Vec2(480.f, 120.f), Vec2(0.f, 170.f), P::grey, P::greyShade);
    screen->rewardValue = ClaimFace(claim, kPlainFace, style.fontSize.body, style.fontSize.body);
    screen->plainClaimButton = claim;

    // Over everything but the bar: the dim while the bar fills, then the bar and its caption.
    screen->bgFade = ResultScreenParts::Fade(t);
    const ResultScreenParts::Progress progress = ResultScreenParts::ProgressBlock(t);
    screen->levelProgress = progress.bar;
    screen->progressDescription = progress.description;

    screen->moneyClaimFx = MoneyClaimFx::Build(t);
    screen->moneyClaimFx->moneyIcon = screen->money->moneyIcon;
    screen->moneyClaimFx->spawnTrans = ResultScreenParts::Marker("CoinSpawn", b, Vec2(0.f, 390.f));
    // The two markers are opposite corners of a box 600 wide and 340 high, in the bottom band's
    // coordinates.
    screen->moneyClaimFx->minRdTrans = ResultScreenParts::Marker("CoinBoxMin", b, Vec2(-300.f, 560.f));
    screen->moneyClaimFx->maxRdTrans = ResultScreenParts::Marker("CoinBoxMax", b, Vec2(300.f, 900.f));

    Ref<VictoryScreen> self(screen);
    Ref<ZEButton> adsButton(claimAds), plainButton(claim);
    claimAds->onClick.AddListener(screen, [self, adsButton] {
        if (self) self->ClaimAds(adsButton ? adsButton->transform() : nullptr);
    });
    claim->onClick.AddListener(screen, [self, plainButton] {
        if (self) self->Claim(plainButton ? plainButton->transform() : nullptr);
    });

    ResultScreenParts::FadeInOut(*screen);
    return screen;
}
