#include "sdk/AdCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {
const Color kBackdrop{0.05f, 0.06f, 0.09f, 0.96f};
const Color kBannerColour{0.95f, 0.95f, 0.92f, 1.f};
const Vec2 kReference{1080.f, 1920.f};
constexpr int kTitleSize = 72, kCountdownSize = 160, kNoteSize = 40;

Canvas* OverlayCanvas(const char* name, int order) {
    Canvas* canvas = UiFactory::CreateCanvas(name, order);
    canvas->SetReferenceResolution(kReference);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

Text* Label(const char* name, Transform* parent, std::string text, int size, Vec2 position, Vec2 box) {
    Text* label = UiFactory::CreateText(name, parent, std::move(text), size);
    label->rectTransform()->SetSizeDelta(box);
    label->rectTransform()->SetAnchoredPosition(position);
    label->SetColor(Colors::white);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}
}  // namespace

Ref<AdCard> AdCard::Show(const std::string& kind, float seconds, Finished finished) {
    Canvas* canvas = OverlayCanvas("AdCard", kSortingOrder);
    auto* card = canvas->gameObject()->AddComponent<AdCard>();
    card->_finished = std::move(finished);
    card->_remaining = std::max(0.f, seconds);
    Transform* root = canvas->transform();
    // The backdrop takes every pointer, so nothing of the game is pressed through an ad.
    UiFactory::CreateStretched("Backdrop", root)->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    Label("Kind", root, kind, kTitleSize, Vec2(0.f, 420.f), Vec2(900.f, 120.f));
    card->_countdown = Label("Countdown", root, "", kCountdownSize, Vec2(0.f, 60.f), Vec2(600.f, 240.f));
    Label("Note", root, "Advertisement", kNoteSize, Vec2(0.f, -200.f), Vec2(900.f, 80.f));
    Button* close = UiFactory::CreateButton("Close", root, "Close");
    RectTransform* closeRect = RectTransform::Of(close->gameObject());
    closeRect->SetAnchors(Vec2(1.f), Vec2(1.f));
    closeRect->SetSizeDelta(Vec2(240.f, 110.f));
    closeRect->SetAnchoredPosition(Vec2(-150.f, -110.f));
    Ref<AdCard> self(card);
    close->onClick.AddListener(card, [self] {
        if (self) self->Close();
    });
    card->ShowRemaining();
    _current = card;
    return card;
}

void AdCard::Update() {
    if (_done) return;
    _remaining -= Time::unscaledDeltaTime();
    if (_remaining <= 0.f) {
        _remaining = 0.f;
        Finish(true);
        return;
    }
    ShowRemaining();
}

void AdCard::ShowRemaining() {
    const int seconds = static_cast<int>(std::ceil(_remaining));
    if (seconds == _shownSeconds || !_countdown) return;
    _shownSeconds = seconds;
    _countdown->SetText(std::to_string(seconds));
}

void AdCard::Finish(bool watchedToEnd) {
    if (_done) return;
    _done = true;
    if (_current.get() == this) _current.Reset();
    Finished finished = std::move(_finished);
    _finished = nullptr;
    Destroy(gameObject());
    if (finished) finished(watchedToEnd);
}

void AdCard::OnDestroy() {
    // Torn down with the engine while showing: the ad simply never reports.
    if (_current.get() == this) _current.Reset();
}

Ref<BannerStrip> BannerStrip::Create(float height) {
    Canvas* canvas = OverlayCanvas("Banner", AdCard::kSortingOrder - 1);
    auto* strip = canvas->gameObject()->AddComponent<BannerStrip>();
    Image* image = UiFactory::CreateImage("Strip", canvas->transform(), kBannerColour);
    image->SetRaycastTarget(false);
    RectTransform* rt = image->rectTransform();
    rt->SetAnchors(Vec2(0.f, 0.f), Vec2(1.f, 0.f));
    rt->SetPivot(Vec2(0.5f, 0.f));
    rt->SetSizeDelta(Vec2(0.f, height));
    rt->SetAnchoredPosition(Vec2(0.f));
    Text* label = Label("Label", rt->transform(), "Ad", kNoteSize, Vec2(0.f), Vec2(400.f, height));
    label->SetColor(Color{0.3f, 0.3f, 0.3f, 1.f});
    canvas->gameObject()->SetActive(false);
    return strip;
}

void BannerStrip::SetShown(bool shown) { gameObject()->SetActive(shown); }

bool BannerStrip::shown() const { return gameObject()->activeSelf(); }
