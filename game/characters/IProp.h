#pragma once
// Anything a hunter can find and grab: the player's hider, a bot hider, or a real prop of the
// map. Hunters, match states and screens treat them alike through this interface.
#include "engine/core/Math.h"

class CharacterName;
class Transform;

class IProp {
public:
    virtual ~IProp() = default;

    virtual Transform* Trans() const = 0;  // the thing's root transform
    virtual bool IsFakeProp() const = 0;   // a hider in disguise (true) or a real prop (false)
    virtual bool IsSus() const = 0;        // its prop does not fit where it stands (real props: false)
    virtual bool IsMoving() const = 0;     // not in prop form (real props: false)
    virtual bool IsAlive() const = 0;      // false once caught
    virtual void SetIsAlive(bool alive) = 0;
    virtual CharacterName* GetCharacterName() const = 0;  // the name tag; null for real props
    virtual void Reveal() = 0;                            // caught: the person shows, the reaction plays
    virtual void StopMoving() = 0;                        // may no longer move
    virtual void Throw(const Vec3& direction) = 0;        // world direction; only real props move
    virtual void BloodSplat() = 0;                        // a hunter eats the hider
};
