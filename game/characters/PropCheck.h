#pragma once
// The trigger volume in front of the player hunter: reports the findable thing it touches, one
// at a time. A second thing entering while one is held raises nothing; whichever thing leaves
// clears the held one.
#include "engine/core/Ref.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"

class Collider;
class IProp;

class PropCheck : public ZEBehaviour {
public:
    Ref<Collider> col;
    Relay<IProp*> onPropEnter;
    Relay<IProp*> onPropExit;

    IProp* CurrentProp() const { return _currentProp; }
    // Off and on again: the physics reports every overlapping thing as entering anew.
    void ResetCollider();

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    // The findable thing a collider belongs to: on its object or an ancestor's.
    static IProp* FindProp(const Collider* other);

private:
    IProp* _currentProp = nullptr;
};
