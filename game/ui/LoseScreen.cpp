/*
 * Runs the screen after a lost match. Show opens the panel and Init prepares it for one loss; the
 * player then leaves through Retry, either directly or as the last step of a rewarded Skip. Ad
 * answers arrive through callbacks, so each carries the showing it was started under and is
 * dropped once that is over. Three flags guard the flow: _isClaimed stops a second ad request,
 * _skipped a second reward and _left a second reload.
 */
#include "game/ui/LoseScreen.h"

#include <limits>

#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/CharacterStatus.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ResultScreenParts.h"
#include "game/ui/ZEButton.h"

void LoseScreen::Show(IProp* player, const std::vector<IProp*>& bots) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(player, bots);
}

void LoseScreen::Init(IProp* player, const std::vector<IProp*>& bots) {
    // Raised first, so a callback still waiting from an earlier showing no longer matches and
    // cannot act on this one.
    ++_showing;
    // Ends tweens left on this screen by an earlier showing; it has to stay ahead of whatever this
    // Init starts itself.
    Tweens::Kill(this);
    _isClaimed = false;
    _left = false;
    _skipped = false;
    ResultScreenParts::Fill(characterStatusContainer.get(), characterStatusTemplate, player, bots);
    // A hunter's loss has no player: the clock ran out.
    ResultScreenParts::SetTitle(title.get(), player ? "CAUGHT!" : "TIME'S UP!");

    GameManager* gm = Gm();
    if (levelProgress) {
        // The bar must be initialised before NextMapRequired is read, as that subtracts the wins
        // made from the run's length: a run of 5 with 2 wins gives 3.
        levelProgress->Init(gm ? gm->data.user.level : 1);
        if (progressDescription)
            progressDescription->SetText(ResultScreenParts::WinMoreText(levelProgress->NextMapRequired()));
    }
    // An earlier skip may have left the button disabled, so it is enabled again along with the
    // reset of _isClaimed.
    if (skipButton) skipButton->SetInteractable(true);

    if (retryButton) retryButton->ShowAfter(kRevealSeconds, this);
    if (auto ads = Singleton<AdManager>::Instance()) ads->ShowInterstitialAd(AdPlacement::LoseLevel, false);
}

// Loads whatever level the user data holds: a plain retry replays the same one, while a skip
// raises the number first and so gets the next.
void LoseScreen::Retry() {
    if (_left) return;
    _left = true;
    if (auto gm = Singleton<GameManager>::Instance()) gm->LoadLevel(gm->data.user.level, true, {});
    Close();
}

void LoseScreen::Skip() {
    if (_isClaimed) return;
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<LoseScreen> self(this);
    // The screen reference alone cannot tell two losses apart if the same object is initialised
    // again, so the count is captured by value.
    const int showing = _showing;
    auto onReward = [self, showing] {
        // One level per showing, and none once the player has left by a retry.
        if (!self || self->_showing != showing || self->_left || self->_skipped) return;
        self->_skipped = true;
        // At the largest 32-bit value the level stays as it is, and Retry reloads it instead of
        // letting the number overflow.
        if (auto gm = Singleton<GameManager>::Instance();
            gm && gm->data.user.level < std::numeric_limits<int32_t>::max())
            gm->data.user.level += 1;
        self->Retry();
    };
    auto finished = [self, showing] {
        if (self) self->ReopenIfUnrewarded(showing);
    };
    const bool started = ads->ShowRewardedAds(AdPlacement::SkipLv, onReward, {}, finished);
    // If no ad started while ads are enabled, the skip stays available for another press.
    if (started || !GameManager::EnableAds()) {
        _isClaimed = true;  // one skip per screen
        if (skipButton) skipButton->SetInteractable(false);
    }
}

void LoseScreen::ReopenIfUnrewarded(int showing) {
    // An ad closed before its end grants nothing: the skip is offered again after a moment for
    // a late reward.
    Ref<LoseScreen> self(this);
    ResultScreenParts::Later(this, kUnrewardedGrace, [self, showing] {
        // Checked when the delay ends, not when the ad closes: a reward arriving 0.4 s after the
        // close has set _skipped by the 1 s mark, and the button stays off.
        if (!self || self->_showing != showing || self->_skipped || self->_left) return;
        self->_isClaimed = false;
        if (self->skipButton) self->skipButton->SetInteractable(true);
    });
}

void LoseScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

// --- template ------------------------------------------------------------------------------

LoseScreen* LoseScreen::Build(GameObject& root) {
    using P = PanelBuilder::Palette;
    auto* screen = root.AddComponent<LoseScreen>();
    screen->openSound = TypeSound::Lose;
    screen->closeSound = TypeSound::None;
    screen->root = PanelBuilder::Root(root);
    Transform* t = root.transform();
    ResultScreenParts::Backdrop(t, Colors::FromHex(0x2a0f22, 0.8f));

    RectTransform* top = ResultScreenParts::Band("Top", t, ResultScreenParts::Edge::Top);
    // The caption is only a starting text; Init replaces it according to whether there is a
    // player.
    screen->title =
        ResultScreenParts::Title(top->transform(), "CAUGHT!", Colors::FromHex(0xff5a6a), Vec2(0.f, -260.f));

    screen->characterStatusContainer = ResultScreenParts::List(t, Vec2(0.f, 330.f));
    screen->characterStatusTemplate = ResultScreenParts::RowTemplate();
    const ResultScreenParts::Progress progress = ResultScreenParts::ProgressBlock(t);
    screen->levelProgress = progress.bar;
    screen->progressDescription = progress.description;

    RectTransform* bottom = ResultScreenParts::Band("Bottom", t, ResultScreenParts::Edge::Bottom);
    Transform* b = bottom->transform();
    ZEButton* skip = PanelBuilder::Button("Skip", b, "SKIP LEVEL", Vec2(620.f, 150.f), Vec2(0.f, 420.f),
                                          Colors::FromHex(0x5ad1ff), Colors::FromHex(0x2e86b8));
    ResultScreenParts::AdMark(skip->transform());
    screen->skipButton = skip;
    ZEButton* retry = PanelBuilder::Button("Retry", b, "RETRY", Vec2(620.f, 180.f), Vec2(0.f, 210.f),
                                           P::green, P::greenShade);
    ResultScreenParts::PopIn(retry);
    screen->retryButton = retry;

    Ref<LoseScreen> self(screen);
    retry->onClick.AddListener(screen, [self] {
        if (self) self->Retry();
    });
    skip->onClick.AddListener(screen, [self] {
        if (self) self->Skip();
    });

    ResultScreenParts::FadeInOut(*screen);
    return screen;
}
