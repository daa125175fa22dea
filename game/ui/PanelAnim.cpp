#include "game/ui/PanelAnim.h"

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UIPanel.h"

// Sections: set-up · entry · exit · helpers

namespace {
// Both animations number their slides alike (1 top, 2 left, 3 right, 4 bottom), so one reading
// serves the entry and the exit.
static_assert(static_cast<int32_t>(AnimInType::FromTop) == static_cast<int32_t>(AnimOutType::ToTop) &&
              static_cast<int32_t>(AnimInType::FromLeft) == static_cast<int32_t>(AnimOutType::ToLeft) &&
              static_cast<int32_t>(AnimInType::FromRight) == static_cast<int32_t>(AnimOutType::ToRight) &&
              static_cast<int32_t>(AnimInType::FromBot) == static_cast<int32_t>(AnimOutType::ToBot));
template <class Type>
bool IsSlide(Type t) {
    const auto v = static_cast<int32_t>(t);
    return v >= static_cast<int32_t>(AnimInType::FromTop) && v <= static_cast<int32_t>(AnimInType::FromBot);
}
template <class Type>
PanelSide SideOf(Type t) {
    static constexpr PanelSide kSides[] = {PanelSide::Top, PanelSide::Left, PanelSide::Right,
                                           PanelSide::Bottom};
    return kSides[static_cast<int32_t>(t) - static_cast<int32_t>(AnimInType::FromTop)];
}
bool Vertical(PanelSide side) { return side == PanelSide::Top || side == PanelSide::Bottom; }
// +1 towards top and right, -1 towards bottom and left.
float Sign(PanelSide side) { return side == PanelSide::Top || side == PanelSide::Right ? 1.f : -1.f; }
}  // namespace

// --- set-up --------------------------------------------------------------------------------

bool PanelAnim::UsePopupAnim() const {
    const bool in = animIn != AnimInType::None && animIn != AnimInType::FadeAlpha;
    const bool out = animOut != AnimOutType::None && animOut != AnimOutType::FadeAlpha;
    return in || out;
}

void PanelAnim::Setup(UIPanel* target) {
    _target = target;
    // The popup's own rest position whenever there is one, even for a panel that only fades:
    // every animation puts the popup back there, and the root's position is not the popup's.
    // Kept as the anchored position, which stays right when the screen changes size.
    RectTransform* rest = popup ? popup.get() : RectTransform::Of(gameObject());
    _initLocalPosition = Vec3(rest->anchoredPosition(), rest->transform()->localPosition().z);
}

// --- entry ---------------------------------------------------------------------------------

void PanelAnim::StartAnimIn() {
    if (!_target) return;
    Transform* rootT = RootTransform();
    if (rootGraphic) {
        rootGraphic->SetAlpha(1.f);
        Tweens::Kill(rootGraphic.get());
    }
    if (popup) {
        Tweens::Kill(popup->transform());
        PlaceAt(popup.get(), _initLocalPosition);
        popup->transform()->SetLocalScale(Vec3(1.f));
    } else {
        // An exit that moved the whole root (no popup) would otherwise leave it off its place
        // for an entry that does not move it.
        PlaceAt(PanelRect(), _initLocalPosition);
    }
    rootT->SetLocalScale(Vec3(1.f));
    // Stopped before completed: completing an unfinished exit would hide the panel just shown.
    Tweens::Kill(rootT);

    const float delay = delayAnimIn;
    if (animIn == AnimInType::None) return;
    if (animIn == AnimInType::FadeAlpha) {
        if (!rootGraphic) return;
        Tween fade = Fade(0.f, 1.f, animInTime);
        fade.SetDelay(delay).OnComplete(InDone());
        ApplyEasing(fade, animInEasingType, animInCurve);
        return;
    }
    if (rootGraphic) Fade(0.f, 1.f, animInTime * 0.75f).SetDelay(delay);

    if (IsSlide(animIn)) {
        const PanelSide side = SideOf(animIn);
        // The popup starts just outside the panel, the whole root a screen away; both come back
        // to rest.
        const bool usePopup = UsePopupAnim() && popup;
        RectTransform* moving = usePopup ? popup.get() : PanelRect();
        const Vec2 screen = ScreenPixels();
        const float d = usePopup ? PopupTravel(side) : (Vertical(side) ? screen.y : screen.x);
        const float offset = Sign(side) * d;
        PlaceAt(moving,
                _initLocalPosition + (Vertical(side) ? Vec3(0.f, offset, 0.f) : Vec3(offset, 0.f, 0.f)));
        Tween move = Vertical(side) ? Tweens::LocalMoveY(moving->transform(), -offset, animInTime)
                                    : Tweens::LocalMoveX(moving->transform(), -offset, animInTime);
        Timed(move.SetRelative()).SetDelay(delay).OnComplete(InDone());
        ApplyEasing(move, animInEasingType, animInCurve);
        return;
    }

    // FromScale
    Transform* t = ScaleTarget();
    t->SetLocalScale(Vec3(initScale, initScale, 1.f));
    PlayScale(t,
              {.to = Vec3(1.f),
               .seconds = animInTime,
               .delay = delay,
               .realTime = unscaleTime,
               .separateAxes = separateAxisAnimIn,
               .ease = animInEasingType,
               .curve = &animInCurve,
               .xEase = animInXAxisEasingType,
               .xCurve = &animInXAxisCurve,
               .yEase = animInYAxisEasingType,
               .yCurve = &animInYAxisCurve},
              InDone());
}

void PanelAnim::OnAnimInComplete() { animInCompletedEvent.Invoke(); }

// --- exit ----------------------------------------------------------------------------------

void PanelAnim::StartAnimOut() {
    if (!_target) return;
    Transform* rootT = RootTransform();
    if (popup) {
        Tweens::Kill(popup->transform());
        PlaceAt(popup.get(), _initLocalPosition);
        popup->transform()->SetLocalScale(Vec3(1.f));
    }
    Tweens::Complete(rootT);

    if (animOut == AnimOutType::None) return;
    if (animOut == AnimOutType::FadeAlpha) {
        // Without an alpha group nothing happens and the panel stays shown: designers pair
        // FadeAlpha with one.
        if (rootGraphic) Fade(1.f, 0.f, animOutTime).OnComplete(OutDone());
        return;
    }
    if (rootGraphic) Fade(1.f, 0.f, animOutTime * 0.75f);

    if (IsSlide(animOut)) {
        const PanelSide side = SideOf(animOut);
        // The popup leaves the panel; the whole root moves a quarter screen (the fade does the rest).
        const bool usePopup = UsePopupAnim() && popup;
        Transform* moving = usePopup ? popup->transform() : rootT;
        const Vec2 screen = ScreenPixels();
        const float d = usePopup ? PopupTravel(side) : (Vertical(side) ? screen.y : screen.x) * 0.25f;
        const float offset = Sign(side) * d;
        Tween move = Vertical(side) ? Tweens::LocalMoveY(moving, offset, animOutTime)
                                    : Tweens::LocalMoveX(moving, offset, animOutTime);
        Timed(move.SetRelative()).OnComplete(OutDone());
        ApplyEasing(move, animOutEasingType, animOutCurve);
        return;
    }

    // ToScale
    Transform* t = ScaleTarget();
    t->SetLocalScale(Vec3(1.f));
    PlayScale(t,
              {.to = Vec3(targetScale, targetScale, 1.f),
               .seconds = animOutTime,
               .realTime = unscaleTime,
               .separateAxes = separateAxisAnimOut,
               .ease = animOutEasingType,
               .curve = &animOutCurve,
               .xEase = animOutXAxisEasingType,
               .xCurve = &animOutXAxisCurve,
               .yEase = animOutYAxisEasingType,
               .yCurve = &animOutYAxisCurve},
              OutDone());
}

void PanelAnim::OnAnimOutComplete() {
    animOutCompletedEvent.Invoke();
    Tweens::Kill(this);
    if (_target) _target->Hide();
}

// --- helpers -------------------------------------------------------------------------------

float PanelAnim::PopupTravel(PanelSide side) const {
    return PopupDistance(PanelRect()->ScreenRect(), popup->rect(), side);
}

float PanelAnim::PopupDistance(const Rect& c, const Rect& p, PanelSide side) {
    const Vec2 offset = c.center() - p.center();
    return Vertical(side) ? c.height * 0.5f + offset.y + p.height * 0.5f
                          : c.width * 0.5f + offset.x + p.width * 0.5f;
}

Transform* PanelAnim::RootTransform() const {
    RectTransform* rect = PanelRect();
    return rect ? rect->transform() : transform();
}

RectTransform* PanelAnim::PanelRect() const {
    if (_target && _target->root) return _target->root.get();
    return RectTransform::Of(gameObject());
}

Transform* PanelAnim::ScaleTarget() const {
    return UsePopupAnim() && popup ? popup->transform() : RootTransform();
}

Tween PanelAnim::Fade(float from, float to, float seconds) {
    CanvasGroup* group = rootGraphic.get();
    Tweens::Kill(group);
    group->SetAlpha(from);
    Tween fade = UiTweens::Alpha(group, to, seconds);
    return Timed(fade);
}

Tween& PanelAnim::Timed(Tween& tween) const { return tween.SetUpdate(unscaleTime); }

std::function<void()> PanelAnim::InDone() {
    return [self = Ref<PanelAnim>(this)] {
        if (self) self->OnAnimInComplete();
    };
}

std::function<void()> PanelAnim::OutDone() {
    return [self = Ref<PanelAnim>(this)] {
        if (self) self->OnAnimOutComplete();
    };
}

void PanelAnim::PlaceAt(RectTransform* rect, const Vec3& position) {
    rect->SetAnchoredPosition(Vec2(position));
    Transform* t = rect->transform();
    const Vec3 local = t->localPosition();
    if (local.z != position.z) t->SetLocalPosition(Vec3(local.x, local.y, position.z));
}

Vec2 PanelAnim::ScreenPixels() {
    if (UiSystem* ui = UiSystem::Current()) return ui->screenSize();
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
