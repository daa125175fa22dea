#pragma once
// A real prop of a map: hunters may grab and throw it, it hides nobody. It stands still
// (kinematic) until thrown.
#include "engine/core/Ref.h"
#include "game/characters/IProp.h"
#include "game/core/ZEBehaviour.h"

class HighlightProfile;
class Rigidbody;

class Prop : public ZEBehaviour, public IProp {
public:
    static constexpr float kThrowImpulse = 3.f;

    Ref<Rigidbody> rb;

    Transform* Trans() const override { return transform(); }
    bool IsFakeProp() const override { return false; }
    bool IsSus() const override { return false; }
    bool IsMoving() const override { return false; }
    bool IsAlive() const override { return _isAlive; }
    void SetIsAlive(bool alive) override { _isAlive = alive; }
    CharacterName* GetCharacterName() const override { return nullptr; }
    void Reveal() override {}
    void StopMoving() override {}
    void Throw(const Vec3& direction) override;
    void BloodSplat() override {}

    // Outlined like a hidden bot (the hunter phase), with the profile of the configuration.
    void SetHighlight(const HighlightProfile& profile);

    void Awake() override;  // takes the rigid body on its object, kinematic

private:
    bool _isAlive = true;
};
