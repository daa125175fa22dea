#pragma once
// The entry and exit animations of a panel, set per panel template: slides from or to a side
// of the screen, fades of the panel's alpha group and scale pops, each with its time, delay
// (entry only) and easing. A popup (a card inside a full-screen panel) slides from just outside
// the panel's rectangle; a panel without one moves its whole root. The exit animation hides
// the panel when it ends. Every animation first puts the moving rectangle back at its rest
// position with scale 1, so an interrupted one never leaves the panel displaced.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/core/ZEBehaviour.h"
#include "game/ui/EasingType.h"

class UIPanel;

enum class AnimInType : int32_t {
    None = 0,
    FromTop = 1,
    FromLeft = 2,
    FromRight = 3,
    FromBot = 4,
    FadeAlpha = 5,
    FromScale = 6
};
enum class AnimOutType : int32_t {
    None = 0,
    ToTop = 1,
    ToLeft = 2,
    ToRight = 3,
    ToBot = 4,
    FadeAlpha = 5,
    ToScale = 6
};
enum class PanelSide : int32_t { Top, Bottom, Left, Right };

class PanelAnim : public ZEBehaviour {
public:
    // --- entry
    AnimInType animIn = AnimInType::None;
    UiEvent<> animInCompletedEvent;
    float animInTime = 0.35f;  // seconds
    float delayAnimIn = 0.f;   // seconds
    float initScale = 0.8f;    // FromScale starts at (initScale, initScale, 1)
    bool separateAxisAnimIn = false;
    EasingType animInEasingType = EasingType::OutQuad;
    TweenCurve animInCurve = TweenCurve::EaseInOut();
    EasingType animInXAxisEasingType = EasingType::OutQuad;
    TweenCurve animInXAxisCurve = TweenCurve::EaseInOut();
    EasingType animInYAxisEasingType = EasingType::OutQuad;
    TweenCurve animInYAxisCurve = TweenCurve::EaseInOut();

    // --- exit (no delay)
    AnimOutType animOut = AnimOutType::None;
    UiEvent<> animOutCompletedEvent;
    float animOutTime = 0.35f;  // seconds
    float targetScale = 0.8f;   // ToScale ends at (targetScale, targetScale, 1)
    bool separateAxisAnimOut = false;
    EasingType animOutEasingType = EasingType::OutQuad;
    TweenCurve animOutCurve = TweenCurve::EaseInOut();
    EasingType animOutXAxisEasingType = EasingType::OutQuad;
    TweenCurve animOutXAxisCurve = TweenCurve::EaseInOut();
    EasingType animOutYAxisEasingType = EasingType::OutQuad;
    TweenCurve animOutYAxisCurve = TweenCurve::EaseInOut();

    bool unscaleTime = false;      // true: every tween runs on real time
    Ref<RectTransform> popup;      // the card that moves; absent: the panel's root moves
    Ref<CanvasGroup> rootGraphic;  // the panel's alpha group; absent: no fades

    // An animation other than a plain fade (or none) on either side.
    bool UsePopupAnim() const;

    void Setup(UIPanel* target);  // when the panel is created: records the rest position
    void StartAnimIn();
    void StartAnimOut();
    virtual void OnAnimInComplete();   // raises animInCompletedEvent
    virtual void OnAnimOutComplete();  // raises animOutCompletedEvent, then hides the panel

    // How far a popup at rest travels towards `side` to start (or end) outside the panel:
    // half the panel, the panel's centre (screen pixels, origin lower left) less the popup's
    // centre about its pivot, and half the popup. A centred 600-high card on a 1080 x 1920
    // layer goes 960 + 960 + 300 = 2220 up. Downwards and to the left the same sum is used:
    // subtracting the centres there would leave the card on screen at its start (300 down).
    static float PopupDistance(const Rect& panelPixels, const Rect& popupLocal, PanelSide side);

private:
    Transform* RootTransform() const;
    RectTransform* PanelRect() const;
    // What a scale animation scales: the popup when the popup animates, else the panel root.
    Transform* ScaleTarget() const;
    Tween Fade(float from, float to, float seconds);
    Tween& Timed(Tween& tween) const;  // real time when unscaleTime
    std::function<void()> InDone();
    std::function<void()> OutDone();
    static Vec2 ScreenPixels();
    float PopupTravel(PanelSide side) const;
    // Puts a rectangle at a rest position kept as (anchored x, anchored y, local z).
    static void PlaceAt(RectTransform* rect, const Vec3& position);

    Ref<UIPanel> _target;
    Vec3 _initLocalPosition{0.f};  // anchored x and y, local z, of what moves
};
