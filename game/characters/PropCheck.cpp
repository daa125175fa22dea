/*
 * Resolves the colliders met by a trigger to props and tells listeners about them, using the held
 * pointer as a gate: while it is set, an enter is dropped.
 */
#include "game/characters/PropCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/IProp.h"

IProp* PropCheck::FindProp(const Collider* other) {
    if (!other) return nullptr;
    for (const Transform* t = other->transform(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* prop = dynamic_cast<IProp*>(component.get())) return prop;
    return nullptr;
}

void PropCheck::OnTriggerEnter(Collider* other) {
    IProp* prop = FindProp(other);
    if (!prop || _currentProp) return;
    // Set before the dispatch, so a listener that reads CurrentProp() already sees this prop.
    _currentProp = prop;
    onPropEnter.Dispatch(prop);
}

void PropCheck::OnTriggerExit(Collider* other) {
    IProp* prop = FindProp(other);
    if (!prop) return;
    onPropExit.Dispatch(prop);
    _currentProp = nullptr;
}

void PropCheck::ResetCollider() {
    if (col) col->SetEnabled(false);
    // Cleared before the collider comes back on, because OnTriggerEnter drops any prop while one
    // is held.
    _currentProp = nullptr;
    if (col) col->SetEnabled(true);
}
