#pragma once
// The animations of a button, set per template: a show (fade or scale pop), a hide (fade or
// shrink), and a press that shrinks the button while held and lets it spring back on release,
// where the click sound plays (on release, whether or not the pointer is still over the button).
// A button that is not interactable neither animates nor sounds. Sits beside a ZEButton and
// an alpha group on the same object.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerHandler.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"
#include "game/ui/EasingType.h"

class ZEButton;

enum class ShowAnimType : int32_t { None = 0, FadeIn = 1, FromScale = 2 };
enum class PressAnimType : int32_t { None = 0, Scale = 1 };
enum class HideAnimType : int32_t { None = 0, FadeOut = 1, ToScale = 2 };

class ButtonAnim : public ZEBehaviour, public IPointerHandler {
public:
    TypeSound btnSound = TypeSound::None;  // played on release; None plays nothing
    bool unscaleTime = false;              // true: every tween runs on real time

    // --- show
    ShowAnimType showAnimType = ShowAnimType::None;
    float showAnimTime = 0.35f;  // seconds
    float initScale = 0.8f;      // FromScale starts here on all three axes
    bool separateAxisShowAnim = false;
    EasingType showAnimEasingType = EasingType::OutQuad;
    TweenCurve showAnimCurve = TweenCurve::EaseInOut();
    EasingType showAnimXAxisEasingType = EasingType::OutQuad;
    TweenCurve showAnimXAxisCurve = TweenCurve::EaseInOut();
    EasingType showAnimYAxisEasingType = EasingType::OutQuad;
    TweenCurve showAnimYAxisCurve = TweenCurve::EaseInOut();

    // --- press and release
    PressAnimType pressAnimType = PressAnimType::None;
    float pressAnimTime = 0.2f;    // seconds
    float releaseAnimTime = 0.2f;  // seconds
    Vec2 pressedTargetScale{0.95f, 0.95f};
    EasingType pressAnimEasingType = EasingType::OutQuad;
    TweenCurve pressAnimCurve = TweenCurve::EaseInOut();
    EasingType releaseAnimEasingType = EasingType::OutQuad;
    TweenCurve releaseAnimCurve = TweenCurve::EaseInOut();

    // --- hide
    HideAnimType hideAnimType = HideAnimType::None;
    float hideAnimTime = 0.35f;  // seconds
    float targetScale = 0.8f;    // ToScale ends here
    bool separateAxisHideAnim = false;
    EasingType hideAnimEasingType = EasingType::OutQuad;
    TweenCurve hideAnimCurve = TweenCurve::EaseInOut();
    EasingType hideAnimXAxisEasingType = EasingType::OutQuad;
    TweenCurve hideAnimXAxisCurve = TweenCurve::EaseInOut();
    EasingType hideAnimYAxisEasingType = EasingType::OutQuad;
    TweenCurve hideAnimYAxisCurve = TweenCurve::EaseInOut();

    void Awake() override;

    // onComplete may be empty; with no animation it runs at once.
    void ShowAnim(std::function<void()> onComplete);
    void HideAnim(std::function<void()> onComplete);
    // Stops any show, hide or press and puts the button at rest (fully opaque, scale 1); a hide's
    // completion then never runs.
    void StopAnim();
    void PointerDownAnim();
    void PointerUpAnim();

    uint32_t PointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void FindParts();
    bool Interactable();
    Tween Fade(float from, float to, float seconds);

    Ref<ZEButton> _zeBtn;
    Ref<CanvasGroup> _canvasGroup;
};
