/*
 * Builds the worn prop's model under objRoot and switches between that root and the person's
 * model. SetProp replaces the model and its collider and leaves the root off; ToggleProp then
 * decides which body is active, with a pop-in on request. The collider found by SetProp is the one
 * SetTrigger acts on, and the stored config is what CheckSus compares with the surrounding
 * regions.
 */
#include "game/characters/PropToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/characters/ModelCache.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/core/Utils.h"
#include "game/match/GameLayers.h"
#include "game/match/HideRegion.h"

// The config is stored even without an objRoot, so CheckSus and GetPropConfig still see it. A null
// propCfg strips the old model and builds nothing. Without toggleObj, _isProp keeps its value, so
// a later ToggleProp(true, ...) poofs only if the person was the current body.
void PropToggle::SetProp(const PropConfig* propCfg, bool toggleObj) {
    _propConfig = propCfg;
    if (!objRoot) return;
    // Destroyed at once: the new model is built under the same root in this frame.
    for (Transform* child : std::vector<Transform*>(objRoot->transform()->children()))
        DestroyImmediate(child->gameObject());
    // Forgets the old model's collider; with a null propCfg the reference stays empty and
    // SetTrigger below does nothing.
    _col.Reset();
    if (propCfg) {
        GameObject* copy = GameObject::Create(propCfg->name, objRoot->transform());
        Vec3 lo(0.f), hi(0.f);
        if (ModelCache::BuildInto(*copy, propCfg->modelTemplate, &lo, &hi)) {
            auto* box = copy->AddComponent<BoxCollider>();
            // The box spans the model's bounds: lo (-0.2, 0, -0.2) and hi (0.2, 1, 0.2) give
            // centre (0, 0.5, 0) and size (0.4, 1, 0.4). A flat model with no height still gets
            // 0.05 on that axis.
            box->SetCenter((lo + hi) * 0.5f);
            box->SetSize(glm::max(hi - lo, Vec3(0.05f)));
        }
        Utils::SetLayerRecursively(copy->transform(), LayerMask::LayerToName(gameObject()->layer()));
        copy->transform()->SetLocalPositionAndRotation(Vec3(0.f), Quaternion::identity);
        // Active objects only: nothing is found while the root is switched off.
        if (objRoot->activeInHierarchy()) _col = objRoot->GetComponentInChildren<Collider>();
    }
    // Switched off whatever its state was before; only ToggleProp(true, ...) turns it on again.
    objRoot->SetActive(false);
    if (!_col && propCfg) {
        // The root was off: look among the inactive objects, so the trigger flag still applies.
        _col = objRoot->GetComponentInChildren<Collider>(true);
    }
    SetTrigger(true);
    if (toggleObj) ToggleProp(true, false);
}

void PropToggle::ToggleProp(bool isProp, bool useAnim) {
    // Compared before _isProp is overwritten, so asking for the body already current raises no
    // poof, though the pop-in can still replay.
    if (isProp != _isProp) Poof(isProp);
    _isProp = isProp;
    if (model) model->SetActive(!isProp);
    if (objRoot) objRoot->SetActive(isProp);
    if (!useAnim) return;
    GameObject* shown = isProp ? objRoot.get() : model.get();
    if (!shown) return;
    Transform* t = shown->transform();
    // Ends a pop-in still running on this transform, so that two tweens never drive the same
    // scale.
    Tweens::Kill(t);
    t->SetLocalScale(Vec3(0.f));
    Tweens::Scale(t, Vec3(1.f), kPopInSeconds).SetEase(Ease::OutBack);
}

void PropToggle::SetTrigger(bool isTrigger) {
    if (_col) _col->SetIsTrigger(isTrigger);
}

void PropToggle::SetOutline(bool highlighted) {
    if (!propHighlightEffect) return;
    propHighlightEffect->SetHighlighted(highlighted);
    propHighlightEffect->SetSeeThrough(OutlineSeeThrough::Never);
}

void PropToggle::SetFade(bool canFade) {
    if (objRoot) Utils::SetLayerRecursively(objRoot->transform(), canFade ? GameLayers::Obstacle : "Default");
}

// One fitting region is enough to return false. With no region overlapping, or none that has a
// config and fits, the answer is true.
bool PropToggle::CheckSus() const {
    const uint32_t mask = LayerMask::Bit(GameLayers::LayerOf(GameLayers::HideRegion));
    for (Collider* collider : Physics::OverlapSphere(transform()->position(), kSusProbeRadius, mask, true)) {
        auto* region = collider->GetComponent<HideRegion>();
        if (region && region->GetRegionConfig() && region->GetRegionConfig()->Fits(_propConfig)) return false;
    }
    return true;
}

void PropToggle::Poof(bool /*isProp*/) {
    poofFx.at = transform();
    poofFx.Play();
}
