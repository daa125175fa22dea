/*
 * Adds a collected key to the user data and plays its flight into a row of three slots. The bar
 * stays transparent until ProgressionEvents reports a key; CollectKey then fades it in, flies the
 * newest key from its place in the world to its slot, and fades the bar out at the end of that
 * flight. Listening is tied to the object being enabled.
 */
#include "game/progression/KeyStatus.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr float kSlot = 110.f;  // side of a key slot
constexpr float kGap = 20.f;
}  // namespace

void KeyStatus::OnEnable() {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    _mainCamera = Camera::main();
    if (auto* ev = ProgressionEvents::Instance()) ev->OnCollectKey.AddListener(this, &KeyStatus::CollectKey);
}

void KeyStatus::OnDisable() {
    if (auto* ev = ProgressionEvents::Existing())
        ev->OnCollectKey.RemoveListener(this, &KeyStatus::CollectKey);
}

void KeyStatus::CollectKey(Vec3 worldPos) {
    auto* gm = Gm();
    if (!gm) return;
    UserData& user = gm->data.user;
    user.SetKeyCount(user.KeyCount() + 1);
    const int count = user.KeyCount();
    // Slots fill from the left: a count of 2 shows keys 0 and 1, and key 1 is the newest. Killing
    // the old tweens also drops an earlier flight's pending fade-out, which would hide the bar
    // during this one. The reset puts a key stopped in mid-flight back in its slot at full size.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]) continue;
        keys[i]->gameObject()->SetActive(static_cast<int>(i) < count);
        Tweens::Kill(keys[i]->transform());
        keys[i]->SetAnchoredPosition(Vec2(0.f));
        keys[i]->SetLocalScale(Vec3(1.f));
    }

    const int newest = count - 1;
    if (newest >= 0 && newest < static_cast<int>(keys.size()) && keys[newest]) {
        RectTransform* key = keys[newest].get();
        if (!_mainCamera) _mainCamera = Camera::main();
        Vec2 start(0.f);
        if (_mainCamera && key->parentRect()) {
            const Vec3 screen = _mainCamera->WorldToScreenPoint(worldPos);
            Vec2 local;
            // A point behind the camera has no usable screen position; the key then starts from
            // its own slot, as it does without a camera.
            if (screen.z > 0.f &&
                key->parentRect()->ScreenToLocal(UiSystem::SceneToUi(Vec2(screen.x, screen.y)), local))
                start = local;
        }
        key->SetAnchoredPosition(start);
        key->SetLocalScale(Vec3(0.f));
        Ref<CanvasGroup> group = canvasGroup;
        Ref<RectTransform> target(key);
        Tweens::Scale(key->transform(), 1.f, kPopSeconds).SetUpdate(true);
        auto position = [target] { return target ? target->anchoredPosition() : Vec2(0.f); };
        auto place = [target](Vec2 p) {
            if (target) target->SetAnchoredPosition(p);
        };
        auto fly = Tweens::Sequence();
        // The rise is relative to wherever the key starts, while the second move is absolute: zero
        // is the centre of the slot, the key's parent.
        fly.Append(Tweens::To<Vec2>(position, place, Vec2(0.f, kRise), kRiseSeconds).SetRelative())
            .AppendInterval(kHoldSeconds)
            .Append(Tweens::To<Vec2>(position, place, Vec2(0.f), kFlySeconds))
            .AppendInterval(kFadeOutDelay)
            .AppendCallback([group] {
                if (group) UiTweens::Alpha(group.get(), 0.f, kFadeSeconds).SetUpdate(true);
            })
            .SetUpdate(true)
            .SetTarget(key->transform());
    }
    if (canvasGroup) {
        // A fade-out already under way would otherwise work against this fade-in.
        Tweens::Kill(canvasGroup.get());
        UiTweens::Alpha(canvasGroup.get(), 1.f, kFadeSeconds).SetUpdate(true);
    }
}

KeyStatus* KeyStatus::Build(Transform* parent) {
    // Three slots, two gaps and 20 at each end: 330 + 40 + 40 = 410.
    const float width = 3.f * kSlot + 2.f * kGap + 40.f;
    Image* bar = RewardWidgets::Piece("KeyStatus", parent, Vec2(width, kSlot + 30.f), Vec2(0.f),
                                      Colors::FromHex(0x1d1f45, 0.8f), (kSlot + 30.f) * 0.5f);
    RectTransform* rt = bar->rectTransform();
    rt->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    rt->SetAnchoredPosition(Vec2(0.f, -330.f));
    // Kept inactive while it is put together, so that OnEnable runs with canvasGroup already set
    // and can make the bar transparent.
    bar->gameObject()->SetActive(false);
    auto* status = bar->gameObject()->AddComponent<KeyStatus>();
    status->canvasGroup = bar->gameObject()->AddComponent<CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        // Centres at -130, 0 and 130. The keys are stored in this order, which CollectKey relies
        // on when it compares index and count.
        const Vec2 at((i - 1) * (kSlot + kGap), 0.f);
        Image* slot = RewardWidgets::Piece("Slot", rt->transform(), Vec2(kSlot), at,
                                           Colors::FromHex(0x000000, 0.35f), kSlot * 0.5f);
        GameObject* key = RewardWidgets::KeyIcon(slot->transform(), kSlot * 0.8f);
        key->SetActive(false);
        status->keys.push_back(RectTransform::Of(key));
    }
    bar->gameObject()->SetActive(true);
    return status;
}
