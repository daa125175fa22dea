#include "game/ui/UILoading.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiTweens.h"

UILoading* UILoading::Create(Transform* parent) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* holder = UiFactory::CreateStretched("Loading", parent);
    auto* loading = holder->gameObject()->AddComponent<UILoading>();
    RectTransform* overlay = UiFactory::CreateStretched("Root", holder->transform());
    loading->root = overlay->gameObject();

    Image* bg = UiFactory::CreateImage("Background", overlay->transform(), style.panel.background);
    RectTransform* bgRect = bg->rectTransform();
    bgRect->SetAnchors(Vec2(0.f), Vec2(1.f));
    bgRect->SetSizeDelta(Vec2(0.f));
    loading->loadingBg = bg;

    Text* title = UiFactory::CreateText("Title", overlay->transform(), "HIDE & SEEK", style.fontSize.huge);
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetColor(Colors::FromHex(0xffc93c));
    title->SetBold(true);
    title->SetRaycastTarget(false);
    title->rectTransform()->SetSizeDelta(Vec2(1000.f, 200.f));
    title->rectTransform()->SetAnchoredPosition(Vec2(0.f, 260.f));

    Text* label = UiFactory::CreateText("Label", overlay->transform(), "Loading...", style.fontSize.title);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    RectTransform* labelRect = label->rectTransform();
    labelRect->SetSizeDelta(Vec2(420.f, 120.f));
    // Left-aligned, so the word stays put while the dots come and go.
    labelRect->SetAnchoredPosition(Vec2(20.f, -40.f));
    loading->loadingLb = label;
    loading->_fullText = label->text();

    RectTransform* bar = UiFactory::CreateRect("ProgressBar", overlay->transform());
    bar->SetSizeDelta(Vec2(720.f, 44.f));
    bar->SetAnchoredPosition(Vec2(0.f, -160.f));
    Image* track = UiFactory::CreateImage("Track", bar->transform(), Colors::FromHex(0x191a3a));
    track->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    track->rectTransform()->SetSizeDelta(Vec2(0.f));
    track->SetCornerRadius(22.f);
    RectTransform* fillArea = UiFactory::CreateStretched("FillArea", bar->transform());
    fillArea->SetOffsetMin(Vec2(6.f));
    fillArea->SetOffsetMax(Vec2(-6.f));
    Image* fill = UiFactory::CreateImage("Fill", fillArea->transform(), Colors::FromHex(0x5ad1ff));
    fill->rectTransform()->SetSizeDelta(Vec2(0.f));  // the slider moves its anchors; no size beyond them
    fill->SetCornerRadius(16.f);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->SetTransition(SelectableTransition::None);
    slider->SetInteractable(false);  // it shows progress; a finger must not drag it
    slider->SetFillRect(fill->rectTransform());
    slider->SetValueWithoutNotify(0.f);
    loading->progressBar = slider;

    overlay->gameObject()->SetActive(false);
    return loading;
}

void UILoading::ChangeLoadingBackground(std::string sprite) {
    if (loadingBg) loadingBg->SetSprite(std::move(sprite));
}

void UILoading::Write(std::string text) {
    _fullText = std::move(text);
    if (loadingLb) loadingLb->SetText(_fullText);
}

void UILoading::Progress(float p, float speed) {
    // The load routine reports every frame; a tween made in a frame first moves in the next,
    // so restarting one towards the same end at the same speed each frame would never move
    // the bar. Such a restart would change nothing else: keep the running one.
    if (_progressTween.IsActive() && p == _progressTarget && speed == _progressSpeed) return;
    Tweens::Kill(this);
    _progressTarget = p;
    _progressSpeed = speed;
    if (!progressBar) return;
    // Targeted at the overlay, so "stop the tweens of this overlay" above finds it.
    _progressTween = UiTweens::Value(progressBar.get(), p, speed);
    _progressTween.SetSpeedBased().SetEase(Ease::Linear).SetTarget(this);
}

void UILoading::StartLoading() {
    if (_textAnimRoutine.IsRunning()) return;
    if (loadingLb && _fullText.empty()) _fullText = loadingLb->text();
    _textAnimRoutine = StartRoutine(TextAnimRoutine());
}

void UILoading::StopLoading() {
    if (_textAnimRoutine.IsRunning()) StopRoutine(_textAnimRoutine);
    _textAnimRoutine = {};
    // A label left mid-cycle would be the next load's full text, losing a dot each time.
    if (loadingLb) loadingLb->SetText(_fullText);
}

Routine UILoading::TextAnimRoutine() {
    size_t hidden = 3;
    while (true) {
        const size_t n = _fullText.size();
        if (loadingLb) loadingLb->SetText(_fullText.substr(0, n > hidden ? n - hidden : 0));
        hidden = hidden == 0 ? 3 : hidden - 1;
        co_await WaitRealtime(kDotStep);
    }
}
