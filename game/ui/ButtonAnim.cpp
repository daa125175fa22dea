/*
 * Runs a button's show, hide and press animations as tweens on two targets: the transform for
 * scale and the canvas group for alpha. A new animation first kills what is running on its target,
 * so two tweens do not fight over one value. The button and group are looked up lazily through
 * FindParts, so the calls do not depend on Awake having run. Pointer events pass Interactable()
 * and then start the press tweens, with the click sound following on release.
 */
#include "game/ui/ButtonAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ZEButton.h"

void ButtonAnim::Awake() { FindParts(); }

void ButtonAnim::FindParts() {
    if (!_zeBtn) {
        _zeBtn = GetComponent<ZEButton>();
        if (_zeBtn) _zeBtn->Setup();
    }
    if (!_canvasGroup) _canvasGroup = GetComponent<CanvasGroup>();
}

bool ButtonAnim::Interactable() {
    FindParts();
    // Without a ZEButton beside it the button counts as interactable.
    return !_zeBtn || _zeBtn->IsInteractable();
}

// --- show and hide -------------------------------------------------------------------------

void ButtonAnim::StopAnim() {
    FindParts();
    if (_canvasGroup) {
        // Killed before the value is set, since a live tween would write over the rest alpha on
        // its next step.
        Tweens::Kill(_canvasGroup.get());
        _canvasGroup->SetAlpha(1.f);
    }
    Tweens::Kill(transform());
    transform()->SetLocalScale(Vec3(1.f));
}

void ButtonAnim::ShowAnim(std::function<void()> onComplete) {
    StopAnim();
    switch (showAnimType) {
        case ShowAnimType::None:
            if (onComplete) onComplete();
            break;
        case ShowAnimType::FadeIn:
            if (_canvasGroup) {
                Tween fade = Fade(0.f, 1.f, showAnimTime);
                fade.OnComplete(std::move(onComplete));
                ApplyEasing(fade, showAnimEasingType, showAnimCurve);
            }
            break;
        case ShowAnimType::FromScale:
            // The completion hangs on the scale tween, the longer of the two: with 0.35 s for the
            // scale, the fade is done after 0.2625 s.
            if (_canvasGroup) Fade(0.f, 1.f, showAnimTime * 0.75f);
            // StopAnim has just put the scale at 1, so without this line the tween to 1 would have
            // no distance to cover.
            transform()->SetLocalScale(Vec3(initScale));
            PlayScale(transform(),
                      {.to = Vec3(1.f),
                       .seconds = showAnimTime,
                       .realTime = unscaleTime,
                       .separateAxes = separateAxisShowAnim,
                       .ease = showAnimEasingType,
                       .curve = &showAnimCurve,
                       .xEase = showAnimXAxisEasingType,
                       .xCurve = &showAnimXAxisCurve,
                       .yEase = showAnimYAxisEasingType,
                       .yCurve = &showAnimYAxisCurve},
                      std::move(onComplete));
            break;
    }
}

void ButtonAnim::HideAnim(std::function<void()> onComplete) {
    FindParts();
    // Kills without StopAnim's reset, so type None leaves alpha and scale where they stood.
    if (_canvasGroup) Tweens::Kill(_canvasGroup.get());
    Tweens::Kill(transform());
    switch (hideAnimType) {
        case HideAnimType::None:
            if (onComplete) onComplete();
            break;
        case HideAnimType::FadeOut:
            if (_canvasGroup) {
                Tween fade = Fade(1.f, 0.f, hideAnimTime);
                fade.OnComplete(std::move(onComplete));
                ApplyEasing(fade, hideAnimEasingType, hideAnimCurve);
            }
            break;
        case HideAnimType::ToScale:
            if (_canvasGroup) Fade(1.f, 0.f, hideAnimTime * 0.75f);
            // From wherever the scale stands (a press may have shrunk it).
            PlayScale(transform(),
                      {.to = Vec3(targetScale),
                       .seconds = hideAnimTime,
                       .realTime = unscaleTime,
                       .separateAxes = separateAxisHideAnim,
                       .ease = hideAnimEasingType,
                       .curve = &hideAnimCurve,
                       .xEase = hideAnimXAxisEasingType,
                       .xCurve = &hideAnimXAxisCurve,
                       .yEase = hideAnimYAxisEasingType,
                       .yCurve = &hideAnimYAxisCurve},
                      std::move(onComplete));
            break;
    }
}

// --- press ---------------------------------------------------------------------------------

void ButtonAnim::OnPointerDown(PointerEventData&) {
    if (Interactable()) PointerDownAnim();
}

void ButtonAnim::OnPointerUp(PointerEventData&) {
    if (!Interactable()) return;
    // Does nothing unless the press type is Scale; the sound is requested either way, and Shot
    // ignores TypeSound::None.
    PointerUpAnim();
    AudioAssistant::Shot(btnSound);
}

void ButtonAnim::PointerDownAnim() {
    if (pressAnimType != PressAnimType::Scale) return;
    // A quick second press can arrive while the release is still growing the button; the new tween
    // takes over from the scale reached.
    Tweens::Kill(transform());
    Tween press =
        Tweens::Scale(transform(), Vec3(pressedTargetScale.x, pressedTargetScale.y, 1.f), pressAnimTime);
    press.SetUpdate(unscaleTime);
    ApplyEasing(press, pressAnimEasingType, pressAnimCurve);
}

void ButtonAnim::PointerUpAnim() {
    if (pressAnimType != PressAnimType::Scale) return;
    Tweens::Kill(transform());
    Tween release = Tweens::Scale(transform(), Vec3(1.f), releaseAnimTime);
    release.SetUpdate(unscaleTime);
    ApplyEasing(release, releaseAnimEasingType, releaseAnimCurve);
}

// --- helpers -------------------------------------------------------------------------------

Tween ButtonAnim::Fade(float from, float to, float seconds) {
    // Callers must have checked _canvasGroup, which is used here without a test. The start alpha
    // is set at once, so the old value does not show before the tween's first step.
    CanvasGroup* group = _canvasGroup.get();
    group->SetAlpha(from);
    Tween fade = UiTweens::Alpha(group, to, seconds);
    fade.SetUpdate(unscaleTime);
    return fade;
}
