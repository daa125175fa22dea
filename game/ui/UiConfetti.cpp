/*
 * Drops coloured strips from above the layer to below it, each one an image with its own tweens.
 * Burst spreads the starts over a time span, and Drop creates a strip, sets it falling, drifting
 * and flipping, and schedules its removal. Those tweens are all targeted at the strip's object,
 * which lets Clear stop them with one Kill per strip.
 */
#include "game/ui/UiConfetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace {
constexpr Vec2 kStripSize(30.f, 50.f);  // canvas units
constexpr float kFlipSeconds = 0.22f;   // one beat of a strip's width
constexpr float kDrift = 220.f;         // sideways, canvas units at most
}  // namespace

void UiConfetti::Burst(int count, float spreadSeconds) {
    for (int i = 0; i < count; ++i) Drop(Random::Range(0.f, spreadSeconds));
}

void UiConfetti::Drop(float delay) {
    RectTransform* layer = RectTransform::Of(gameObject());
    const Rect area = layer->rect();
    Color colour = colours.empty()
                       ? Colors::white
                       : colours[static_cast<size_t>(Random::Range(0, static_cast<int>(colours.size())))];
    Image* strip = UiFactory::CreateImage("Strip", transform(), colour);
    strip->SetRaycastTarget(false);
    RectTransform* rt = strip->rectTransform();
    const float size = Random::Range(0.7f, 1.3f);
    rt->SetSizeDelta(kStripSize * size);
    const float x = Random::Range(area.xMin(), area.xMin() + area.width);
    // Two strip heights, 100 units, beyond each edge. The largest strip is 50 * 1.3 = 65 units
    // tall, so it starts and ends out of view.
    const float top = area.y + area.height + kStripSize.y * 2.f;
    const float bottom = area.y - kStripSize.y * 2.f;
    rt->SetAnchoredPosition(Vec2(x, top));
    Transform* t = rt->transform();
    const float fall = Random::Range(kMinFallSeconds, kMaxFallSeconds);
    GameObject* go = strip->gameObject();
    Tweens::LocalMoveY(t, bottom, fall).SetEase(Ease::InSine).SetDelay(delay).SetUpdate(true).SetTarget(go);
    Tweens::LocalMoveX(t, x + Random::Range(-kDrift, kDrift), fall)
        .SetEase(Ease::InOutSine)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetTarget(go);
    // Narrowing to 0.15 of the width and back looks like a strip turning in the air. The loop is
    // endless and stops only when it is killed or the strip goes.
    Tweens::ScaleX(t, 0.15f, kFlipSeconds * Random::Range(0.8f, 1.4f))
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetTarget(go);
    Ref<GameObject> self(go);
    // Fires as the fall ends: a delay of 1 and a fall of 3 seconds remove the strip after 4.
    Tweens::DelayedCall(
        delay + fall,
        [self] {
            if (self) Destroy(self.get());
        },
        true)
        .SetTarget(go);
}

void UiConfetti::Clear() {
    for (Transform* child : transform()->children()) {
        Tweens::Kill(child->gameObject());
        // Pieces counts active children, so a cleared strip drops out of the count at once, even
        // if it is still listed.
        child->gameObject()->SetActive(false);
        Destroy(child->gameObject());
    }
}

int UiConfetti::Pieces() const {
    int n = 0;
    // Strips still waiting out their delay are active too, so they count from the moment Burst
    // creates them.
    for (Transform* child : transform()->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

UiConfetti* UiConfetti::Build(Transform* parent) {
    RectTransform* rt = UiFactory::CreateStretched("Confetti", parent);
    auto* confetti = rt->gameObject()->AddComponent<UiConfetti>();
    confetti->colours = {Colors::FromHex(0xffc93c), Colors::FromHex(0xff5a7a), Colors::FromHex(0x5ad1ff),
                         Colors::FromHex(0x4cc46a), Colors::FromHex(0xb07cff), Colors::white};
    return confetti;
}
