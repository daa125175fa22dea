#pragma once
// A character moved by sweeps rather than by forces: Move(motion) sweeps an upright capsule
// through the world and slides it along what it meets; it stands on floors and props, climbs
// slopes up to slopeLimit, steps over ledges up to stepOffset when walking on the ground and
// cannot pass through walls however fast it moves. The capsule is kept skinWidth away from
// surfaces (so it stands skinWidth above the floor). It ignores triggers, colliders on its own
// object and below it, and layers the collision matrix separates from its own.
// For everything else it is a collider: triggers see it, queries hit it, dynamic bodies bounce
// off it (it does not push them). Its Transform may be moved by hand (a tween, a teleport).
#include <cstdint>
#include <optional>

#include "engine/physics/Collider.h"

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

class CharacterController final : public Collider {
public:
    // --- shape (metres; radius scales with the larger horizontal scale, height with y) ---
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }  // full height including the caps
    void SetHeight(float height);
    // center() (from Collider) offsets the capsule from the object's position.

    // --- movement settings ---
    float slopeLimit() const { return _slopeLimit; }  // degrees: steeper ground is a wall
    void SetSlopeLimit(float degrees) { _slopeLimit = Mathf::Clamp(degrees, 0.f, 90.f); }
    float stepOffset() const { return _stepOffset; }  // metres: highest ledge walked onto
    void SetStepOffset(float metres) { _stepOffset = metres < 0.f ? 0.f : metres; }
    float skinWidth() const { return _skinWidth; }  // metres kept between capsule and surfaces
    void SetSkinWidth(float metres) { _skinWidth = Mathf::Clamp(metres, 0.001f, 1.f); }
    float minMoveDistance() const { return _minMoveDistance; }  // shorter moves do nothing
    void SetMinMoveDistance(float metres) { _minMoveDistance = metres < 0.f ? 0.f : metres; }

    // --- moving ---
    // Moves by `motion` (metres, world space), sliding along what it meets. No gravity.
    // ~5 us per call in a furnished room.
    CollisionFlags Move(const Vec3& motion);
    // Moves at `speed` (m/s, its y ignored) for this frame's delta time, with gravity pulling
    // while airborne. Returns isGrounded().
    bool SimpleMove(const Vec3& speed);

    // Touched ground below during the last Move.
    bool isGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _flags; }
    // What the last Move achieved, per second of that frame's delta time.
    Vec3 velocity() const { return _velocity; }

    bool IsController() const override { return true; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Quat ShapeRotation() const override { return Quaternion::identity; }

private:
    struct Attempt;
    struct Contact {
        Vec3 normal;  // out of the obstacle
        Vec3 point;
    };
    struct Sweep {
        Vec3 position;               // where the capsule stopped
        float travel;                // metres along the asked motion
        std::optional<Contact> hit;  // what stopped it
    };
    Vec3 CapsuleCenter() const;
    float CapsuleHalfHeight() const;  // centre to the bottom of the capsule, scaled
    Attempt Try(const Vec3& start, const Vec3& motion, float stepUp, bool wasGrounded) const;
    Sweep SweepStep(const Vec3& from, const Vec3& motion, bool keepOff = false) const;
    Vec3 SweepUp(const Vec3& from, float rise, float stepUp, CollisionFlags& flags) const;
    Vec3 SlideSideways(const Vec3& from, const Vec3& motion, CollisionFlags& flags, bool& blocked) const;
    Vec3 SweepDown(const Vec3& from, float distance, float snap, Attempt& attempt) const;
    bool StandsOn(const Contact& contact, const Vec3& capsuleCenter, float& groundY) const;
    Vec3 RecoverFromPenetration(const Vec3& at) const;
    bool Walkable(const Vec3& normal) const;

    float _radius = 0.5f;
    float _height = 2.f;
    float _slopeLimit = 45.f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;

    CollisionFlags _flags = CollisionFlags::None;
    Vec3 _velocity{0.f};
    float _fallSpeed = 0.f;  // SimpleMove's vertical speed, m/s (negative = down)
};
