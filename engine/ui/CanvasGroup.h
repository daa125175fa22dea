#pragma once
// An alpha group: fades, and switches off pointers or interaction for, an object and everything
// under it. Groups multiply down the hierarchy (alpha) and combine with "and" (interactable,
// blocksRaycasts) up to the first group that ignores its parents. A disabled group counts as
// absent.
#include "engine/core/Component.h"

class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a);  // clamped to [0, 1]
    // Controls under a non-interactable group ignore pointers; the group still blocks them.
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // False lets pointers pass through the group's elements to what lies below.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // The combined values that apply to `object` (1 / true with no group above it).
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
