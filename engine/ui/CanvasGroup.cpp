/*
 * Works out the alpha, interaction and raycast state that apply to an object by walking from it up
 * through its parents and folding in the enabled groups met, until the answer is settled or a
 * group cuts off those above it.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

void CanvasGroup::SetAlpha(float a) { _alpha = std::isnan(a) ? 0.f : Mathf::Clamp01(a); }

namespace {
// Visits the live groups from `object` upwards until one ignores its parents; `visit` returns
// false to stop early.
template <class F>
void WalkGroups(const GameObject* object, F&& visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!visit(*group)) return;
            // Tested after the visit, so a group that ignores its parents still counts itself.
            if (group->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1.f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        // Once the product is 0 nothing higher up can raise it; otherwise 0.5 under 0.5 gives
        // 0.25.
        return alpha > 0.f;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}
