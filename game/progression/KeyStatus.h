#pragma once
// The heads-up key bar: hidden until a key is collected in the world, then the new key flies from
// where it was picked up into its slot, and the bar fades out again a moment later.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class KeyStatus : public ZEBehaviour {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kRiseSeconds = 0.3f, kRise = 100.f;  // canvas units up
    static constexpr float kHoldSeconds = 0.5f, kFlySeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f, kFadeOutDelay = 1.f;

    Ref<CanvasGroup> canvasGroup;          // fades the whole bar
    std::vector<Ref<RectTransform>> keys;  // the key icons, in order; each rests at (0, 0) in its slot

    void OnEnable() override;
    void OnDisable() override;
    // A key was picked up at `worldPos`: one more key (at most three), and it flies in.
    void CollectKey(Vec3 worldPos);

    // The bar with three slots, anchored to the top of `parent`.
    static KeyStatus* Build(Transform* parent);

private:
    Ref<Camera> _mainCamera;
};
