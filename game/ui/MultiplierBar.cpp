/*
 * Draws the zones and moves a pointer over them, turning its place into the current multiplier.
 * Update advances a phase that wraps at 2, and Place converts it to an eased position, moves the
 * pointer and calls SetMultiplier on the bar when the zone changes. Run and Stop touch the
 * animator's speed and leave the phase alone, so a stopped sweep resumes where it stood. Build
 * links the bar and its animator to each other on one object.
 */
#include "game/ui/MultiplierBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr float kPointerWidth = 26.f;
constexpr float kPointerOverhang = 34.f;  // above and below the zones
constexpr float kRimWidth = 8.f;
}  // namespace

void MultiplierPointerAnim::Update() {
    // Also keeps the division below from meeting a zero sweep time.
    if (speed == 0.f || config.sweepSeconds <= 0.f) return;
    float phase = _phase + Time::unscaledDeltaTime() * speed / config.sweepSeconds;
    // Wraps to one round trip: 2.1 becomes 0.1. fmod keeps the sign, so with a negative speed -0.3
    // needs the added 2 to become 1.7.
    phase = std::fmod(phase, 2.f);
    if (phase < 0.f) phase += 2.f;
    Place(phase);
}

void MultiplierPointerAnim::Place(float phase) {
    _phase = phase;
    // Folds the way back onto the way out: phase 1.25 gives pass 0.75.
    const float pass = phase <= 1.f ? phase : 2.f - phase;
    // An ease may overshoot its ends; the clamp keeps the pointer on the track and the zone lookup
    // within [0, 1].
    _position = std::clamp(EaseEval(config.sweepEase, pass), 0.f, 1.f);
    if (pointer && track) {
        // The pointer is anchored at the centre: position 0.25 on a 900-wide track gives x = -225.
        const float width = track->rect().width;
        pointer->SetAnchoredPosition(Vec2((_position - 0.5f) * width, pointer->anchoredPosition().y));
    }
    if (config.zones.empty()) return;
    const int zone = static_cast<int>(config.ZoneAt(_position));
    // _zone starts at -1, so the first placement reports its zone even when that is zone 0.
    if (zone == _zone) return;
    _zone = zone;
    if (bar) bar->SetMultiplier(config.zones[static_cast<size_t>(zone)].multiplier);
}

void MultiplierBar::Run() {
    if (!animator) return;
    animator->speed = 1.f;
    // A multiplier of 0 means no zone was reported yet; placing the pointer now gives a value
    // before the first Update.
    if (_multiplier == 0) animator->Place(0.f);  // the pointer stands in its first zone
}

void MultiplierBar::Stop() {
    if (animator) animator->speed = 0.f;
}

void MultiplierBar::SetMultiplier(int multiplier) {
    // Stored before the dispatch, so listeners that read Multiplier() get the new value.
    _multiplier = multiplier;
    OnSetMultiplier.Dispatch();
}

MultiplierBar* MultiplierBar::Build(Transform* parent, Vec2 position, const MultiplierBarConfig& config,
                                    Vec2 size) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = UiFactory::CreateRect("MultiplierBar", parent);
    rt->SetSizeDelta(size + Vec2(0.f, 2.f * kPointerOverhang));
    rt->SetAnchoredPosition(position);
    Transform* t = rt->transform();

    Image* rim = UiFactory::CreateImage("Rim", t, P::shade);
    rim->rectTransform()->SetSizeDelta(size + Vec2(2.f * kRimWidth));
    rim->SetCornerRadius(size.y * 0.5f);
    rim->SetRaycastTarget(false);
    RectTransform* track = UiFactory::CreateRect("Zones", t);
    track->SetSizeDelta(size);
    for (size_t i = 0; i < config.zones.size(); ++i) {
        const MultiplierZone& zone = config.zones[i];
        // Fractions of the width become units: a zone from 0.25 to 0.5 of 900 spans 225 to 450,
        // and its centre lands at -112.5 from the middle.
        const float x0 = config.ZoneStart(i) * size.x, x1 = config.ZoneEnd(i) * size.x;
        Image* piece = UiFactory::CreateImage("Zone" + std::to_string(i), track->transform(), zone.colour);
        piece->rectTransform()->SetSizeDelta(Vec2(x1 - x0, size.y));
        piece->rectTransform()->SetAnchoredPosition(Vec2((x0 + x1) * 0.5f - size.x * 0.5f, 0.f));
        piece->SetRaycastTarget(false);
        Text* caption =
            PanelBuilder::Label("Caption", piece->transform(), "x" + std::to_string(zone.multiplier),
                                style.fontSize.small, Vec2(x1 - x0, size.y), Vec2(0.f));
        caption->SetBold(true);
        caption->SetColor(P::shade);
    }

    Image* pointer = UiFactory::CreateImage("Pointer", t, Colors::white);
    pointer->rectTransform()->SetSizeDelta(Vec2(kPointerWidth, size.y + 2.f * kPointerOverhang));
    pointer->SetCornerRadius(kPointerWidth * 0.5f);
    pointer->SetRaycastTarget(false);
    Image* core = UiFactory::CreateImage("Core", pointer->transform(), P::shade);
    core->rectTransform()->SetSizeDelta(Vec2(kPointerWidth - 12.f, size.y + 2.f * kPointerOverhang - 12.f));
    core->SetCornerRadius((kPointerWidth - 12.f) * 0.5f);
    core->SetRaycastTarget(false);

    auto* bar = rt->gameObject()->AddComponent<MultiplierBar>();
    auto* anim = rt->gameObject()->AddComponent<MultiplierPointerAnim>();
    // The animator keeps its own copy; changing it later would not move the zone images already
    // built.
    anim->config = config;
    anim->track = track;
    anim->pointer = pointer->rectTransform();
    anim->bar = bar;
    bar->animator = anim;
    return bar;
}
