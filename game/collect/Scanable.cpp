/*
 * Builds the trigger child that lets a scan get from a touched collider back to its hider.
 */
#include "game/collect/Scanable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/IProp.h"

void Scanable::SetHider(IProp* hider) {
    _hider = hider;
    // Follows the same hider as an engine object, because Hider() gives out the raw pointer only
    // while this Ref holds. A hider that is not an Object would read as null.
    _owner = Ref<Object>(dynamic_cast<Object*>(hider));
}

Scanable* Scanable::Attach(GameObject& root, IProp* hider) {
    GameObject* go = GameObject::Create("Scanable", root.transform());
    go->SetTag(std::string(kTag));
    auto* body = go->AddComponent<CapsuleCollider>();
    body->SetRadius(kRadius);
    body->SetHeight(kHeight);
    // The centre sits at 0.85 m, half the height, so the body stands on the root's origin.
    body->SetCenter(Vec3(0.f, kHeight * 0.5f, 0.f));
    body->SetIsTrigger(true);
    auto* scanable = go->AddComponent<Scanable>();
    scanable->SetHider(hider);
    return scanable;
}
