/*
 * Fills the wheel with prizes, counts down to the free spin and turns the wheel to a chosen slot.
 * The free button and the ad button both end in Spin, which picks the target, starts the tween on
 * the angle and leaves payment to OnSpinEnd. _isSpinning joins these steps: it keeps a second spin
 * out until the first has landed. The free button's own interactable state records whether the
 * wait is over; a one-second tick turns it on and FreeSpin turns it off again.
 */
#include "game/progression/PopupLuckyWheel.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardClock.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

// Sections: showing · the free-spin button · spinning · building

namespace {
constexpr Vec2 kCardSize{980.f, 1760.f};
constexpr float kWheelSize = 820.f;
// Neighbouring slot centres lie about 218 apart on a radius of 285, so slots of this size keep a
// gap between them.
constexpr float kSlotSize = 180.f;
constexpr float kSlotRadius = 285.f;  // slot centres from the wheel's centre
constexpr int kBulbs = 16;
constexpr int kMinTurns = 5, kMaxTurns = 7;  // extra whole turns of a spin

// Null without a ConfigManager. InitItems then deals coins of 0 and GetRemainTime reports ready.
const ExtraFeatureConfig* Extra() {
    auto config = Singleton<ConfigManager>::Instance();
    return config ? &config->gameCfg.extraFeatureConfig : nullptr;
}
}  // namespace

// --- showing

void PopupLuckyWheel::Show() {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    auto* panel = dynamic_cast<PopupLuckyWheel*>(gui->NewPanel(UiPanelType::PopupLuckyWheel));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
}

void PopupLuckyWheel::OnAppear() {
    UIPanel::OnAppear();
    _isSpinning = false;
    // The prizes are dealt before any spin can start, because ChooseTarget relies on the gift
    // index set there. UpdateSpinBtn runs at once so that the button does not wait for the next
    // tick to show its state.
    InitItems();
    UpdateSpinBtn();
    if (luckyWheelProgress) luckyWheelProgress->Init();
}

void PopupLuckyWheel::OnDisappear() {
    UIPanel::OnDisappear();
    // Cleared only by the panel it points to, so a popup that closes late cannot wipe the
    // reference to a newer one.
    if (_instance.get() == this) _instance.Reset();
}

void PopupLuckyWheel::RegisterEvent() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &PopupLuckyWheel::UpdateSpinBtn);
}

void PopupLuckyWheel::UnregisterEvent() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &PopupLuckyWheel::UpdateSpinBtn);
}

void PopupLuckyWheel::InitItems() {
    const int count = static_cast<int>(wheelItems.size());
    if (count == 0) return;
    // The upper bound of the integer Range is exclusive, so this is a valid index for any
    // non-empty wheel.
    _giftRewardIndex = Random::Range(0, count);
    const ExtraFeatureConfig* extra = Extra();
    // A copy, because each drawn value is erased below; the configured pool must stay whole for
    // the next opening.
    std::vector<int32_t> pool = extra ? extra->luckyWheelCoinRewardValues : std::vector<int32_t>{};
    for (int i = 0; i < count; ++i) {
        if (!wheelItems[i]) continue;
        if (i == _giftRewardIndex) {
            wheelItems[i]->InitGift();
            continue;
        }
        // The loader refuses a pool shorter than the coin slots; an empty one shows 0 coins.
        if (pool.empty()) {
            wheelItems[i]->InitCoin(0);
            continue;
        }
        const int at = Random::Range(0, static_cast<int>(pool.size()));
        wheelItems[i]->InitCoin(pool[at]);
        // Drawing without replacement: a value appears twice on the wheel only if the pool lists
        // it twice.
        pool.erase(pool.begin() + at);
    }
}

// Zero still counts as waiting: with an interval of 300, 300 elapsed seconds give 0 and 301 give
// -1, which is ready. Without a GameManager or a config the answer is also -1.
int PopupLuckyWheel::GetRemainTime() {
    auto gm = Singleton<GameManager>::Instance();
    const ExtraFeatureConfig* extra = Extra();
    if (!gm || !extra) return -1;
    const int64_t elapsed = RewardClock::SecondsBetween(gm->data.user.lastFreeSpinTime, DateTime::Now());
    // In 64 bits, then clamped: a clock set far back must not wrap round to "ready".
    return RewardClock::ClampToInt(static_cast<int64_t>(extra->freeSpinInterval) -
                                   RewardClock::ClampToInt(elapsed));
}

// --- the free-spin button

void PopupLuckyWheel::UpdateSpinBtn() {
    // A button that is already on needs no countdown, so the ticks do nothing until FreeSpin
    // switches it off.
    if (!spinBtn || spinBtn->interactable()) return;
    const int s = GetRemainTime();
    if (s >= 0) {
        if (spinBtnLabel) spinBtnLabel->SetText(Utils::ToTimeFormat(s));
        return;
    }
    if (spinBtnLabel) spinBtnLabel->SetText("Spin");
    spinBtn->SetInteractable(true);
}

void PopupLuckyWheel::FreeSpin() {
    if (_isSpinning) return;
    if (spinBtn && !spinBtn->interactable()) return;  // not ready yet
    Spin();
    if (spinBtn) spinBtn->SetInteractable(false);
    // Restarts the interval that GetRemainTime measures. SpinAds leaves this time alone, so an ad
    // spin never delays the free one.
    if (auto* gm = Gm()) gm->data.user.lastFreeSpinTime = DateTime::Now();
}

void PopupLuckyWheel::SpinAds() {
    if (_isSpinning) return;
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    // The ad can outlast the popup, so the callback holds a Ref and checks it before use.
    Ref<PopupLuckyWheel> self(this);
    ads->ShowRewardedAds(AdPlacement::SpinLuckyWheelAds, [self] {
        // A second ad that pays while the wheel turns does not start a second spin.
        if (self && !self->_isSpinning) self->Spin();
    });
}

// --- spinning

int PopupLuckyWheel::ChooseTarget() const {
    const int count = static_cast<int>(wheelItems.size());
    const float r = Random::Range(0.f, 100.f);
    // With a single slot the loop below could never find another index, so the gift is returned
    // first.
    if (r < giftRate || count < 2) return _giftRewardIndex;
    int target = _giftRewardIndex;
    while (target == _giftRewardIndex) target = Random::Range(0, count);
    return target;
}

void PopupLuckyWheel::Spin() {
    const int count = static_cast<int>(wheelItems.size());
    if (count == 0) return;
    // Set only after the empty-wheel check: no tween would run for an empty wheel, and so
    // OnSpinEnd would not clear the flag.
    _isSpinning = true;
    if (auto* gm = Gm()) {
        int& progress = gm->data.user.luckyWheelProgress;
        // The count runs from 1 to kMaxProgress: a spin that finds 10 starts a new round and
        // leaves 1. It is raised when the spin starts, not when the prize is paid.
        if (progress >= kMaxProgress) progress = 0;
        progress += 1;
    }
    if (luckyWheelProgress) luckyWheelProgress->UpdateProgress();

    const int target = ChooseTarget();
    _lastTarget = target;
    const int turns = Random::Range(kMinTurns, kMaxTurns + 1);
    // Counts slot steps from angle zero. Target 3 with 5 turns gives 3 + 8 * 5 = 43 steps, so the
    // end angle is -1935, which is five turns and 135 degrees. This holds only while count *
    // kSlotDegrees is 360.
    const int k = target + count * turns;
    // Start from the resting angle folded into one turn, so every spin turns forward by the
    // extra turns plus the way to the target.
    SetAngle(std::fmod(_angle, 360.f));
    const float end = -kSlotDegrees * static_cast<float>(k);
    Ref<PopupLuckyWheel> self(this);
    auto tween = Tweens::To<float>([self] { return self ? self->_angle : 0.f; },
                                   [self](float a) {
                                       if (self) self->SetAngle(a);
                                   },
                                   end, kSpinSeconds)
                     .SetEase(Ease::OutQuad)
                     .SetUpdate(true)
                     .OnComplete([self, target] {
                         if (self) self->OnSpinEnd(target);
                     });
    if (spin) tween.SetTarget(spin.get());
}

// Keeps _angle and the transform in step. The tween reads _angle rather than the transform, so the
// whole turns are not lost in a normalised rotation.
void PopupLuckyWheel::SetAngle(float degrees) {
    _angle = degrees;
    if (spin) spin->SetLocalEulerAngles(Vec3(0.f, 0.f, degrees));
}

// Pays by the slot index chosen in Spin, not by reading the final angle, so rounding in the tween
// cannot change the prize.
void PopupLuckyWheel::OnSpinEnd(int target) {
    _isSpinning = false;
    const int count = static_cast<int>(wheelItems.size());
    if (count == 0) return;
    if (auto& item = wheelItems[target % count]) item->Claim();
}

// --- building

PopupLuckyWheel* PopupLuckyWheel::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    using C = RewardWidgets::Colours;
    auto* panel = root.AddComponent<PopupLuckyWheel>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "LUCKY WHEEL");
    RewardWidgets::CloseButton(card, *panel);

    // Half the card height less 270 less the wheel's radius: 880 - 270 - 410 puts the centre at y
    // = 200.
    const Vec2 centre(0.f, kCardSize.y * 0.5f - 270.f - kWheelSize * 0.5f);
    RewardWidgets::Piece("Rim", c, Vec2(kWheelSize + 40.f), centre, P::accent, (kWheelSize + 40.f) * 0.5f);
    RewardWidgets::Piece("Face", c, Vec2(kWheelSize), centre, P::shade, kWheelSize * 0.5f);
    for (int i = 0; i < kBulbs; ++i) {
        // Sixteen bulbs stand 22.5 degrees apart. Sine for x and cosine for y start the ring at
        // the top.
        const float a = glm::radians(360.f * static_cast<float>(i) / kBulbs);
        const Vec2 at = centre + Vec2(std::sin(a), std::cos(a)) * (kWheelSize * 0.5f + 2.f);
        RewardWidgets::Piece("Bulb", c, Vec2(22.f), at, i % 2 ? Colors::white : P::accentText, 11.f);
    }
    RectTransform* wheel = UiFactory::CreateRect("Spin", c);
    wheel->SetSizeDelta(Vec2(kWheelSize));
    wheel->SetAnchoredPosition(centre);
    // Only this transform turns. The rim, bulbs, hub and pointer are children of the card and
    // therefore stand still.
    panel->spin = wheel->transform();
    for (int i = 0; i < kSlots; ++i) {
        // Slot i sits i steps round the wheel, so turning the wheel by -45 * i brings it to the top.
        const Vec3 at = Quaternion::Euler(Vec3(0.f, 0.f, kSlotDegrees * i)) * Vec3(0.f, kSlotRadius, 0.f);
        panel->wheelItems.push_back(
            WheelItem::Build(wheel->transform(), kSlotSize, Vec2(at.x, at.y), i % 2 ? C::slotA : C::slotB));
    }
    RewardWidgets::Piece("Hub", c, Vec2(150.f), centre, P::accent, 75.f);
    RewardWidgets::Piece("HubCore", c, Vec2(90.f), centre, P::accentText, 45.f);
    // The pointer: a pin narrowing down towards the top slot.
    const Vec2 pin = centre + Vec2(0.f, kWheelSize * 0.5f + 10.f);
    RewardWidgets::Piece("Pointer", c, Vec2(90.f, 60.f), pin + Vec2(0.f, 20.f), C::badge, 20.f);
    RewardWidgets::Piece("PointerTip", c, Vec2(50.f, 50.f), pin - Vec2(0.f, 20.f), C::badge, 12.f);
    RewardWidgets::Piece("PointerEnd", c, Vec2(22.f, 40.f), pin - Vec2(0.f, 52.f), C::badge, 8.f);

    const float barY = centre.y - kWheelSize * 0.5f - 130.f;
    panel->luckyWheelProgress = LuckyWheelProgress::Build(c, Vec2(0.f, barY), 820.f);

    const float buttonsY = -kCardSize.y * 0.5f + 140.f;
    panel->spinBtn = PanelBuilder::Button("SpinButton", c, "Spin", Vec2(400.f, 160.f), Vec2(-215.f, buttonsY),
                                          P::green, P::greenShade);
    panel->spinBtnLabel = panel->spinBtn->GetComponentInChildren<Text>();
    // Must start off: UpdateSpinBtn skips a button that is on, so one built on would offer a free
    // spin without checking the interval.
    panel->spinBtn->SetInteractable(false);
    panel->adSpinBtn = PanelBuilder::Button("AdSpinButton", c, "AD SPIN", Vec2(400.f, 160.f),
                                            Vec2(215.f, buttonsY), P::fill, Colors::FromHex(0x2f8fc0));
    Ref<PopupLuckyWheel> self(panel);
    panel->spinBtn->onClick.AddListener(panel, [self] {
        if (self) self->FreeSpin();
    });
    panel->adSpinBtn->onClick.AddListener(panel, [self] {
        if (self) self->SpinAds();
    });
    (void)style;
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}
