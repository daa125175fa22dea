#include "engine/physics/CharacterController.h"

#include "engine/physics/ControllerSweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

// A move is three passes, each a sweep of the capsule: up (the caller's rise, plus the step
// height when trying to step), sideways (sliding along walls), down (the caller's fall, plus
// what the step rose, plus a snap to the ground while walking). A move blocked sideways on the
// ground is tried again with the step, and kept when it got further and landed on walkable
// ground no higher than stepOffset above the ground it started from. Every sweep ends
// skinWidth away from what it met, measured along the surface's normal.

namespace {
constexpr float kMinTravel = 1e-5f;
constexpr int kSlideIterations = 4;

Vec3 Horizontal(const Vec3& v) { return {v.x, 0.f, v.z}; }

// Takes out of v what runs into the planes met so far: along the crease of the last and an
// earlier one when both are in the way, nothing when a third one is.
Vec3 ClipToPlanes(Vec3 v, const Vec3* planes, int count) {
    const Vec3& last = planes[count - 1];
    v -= last * std::min(0.f, glm::dot(v, last));
    for (int i = 0; i < count - 1; ++i) {
        if (glm::dot(v, planes[i]) >= -1e-5f) continue;
        Vec3 crease = glm::cross(last, planes[i]);
        const float length = glm::length(crease);
        if (length < 1e-4f) return Vec3(0.f);
        crease /= length;
        v = crease * glm::dot(v, crease);
        for (int j = 0; j < count - 1; ++j)
            if (j != i && glm::dot(v, planes[j]) < -1e-5f) return Vec3(0.f);
        break;
    }
    return v;
}
}  // namespace

struct CharacterController::Attempt {
    Vec3 position{0.f};
    CollisionFlags flags = CollisionFlags::None;
    bool blocked = false;     // a wall stopped the sideways pass
    bool onWalkable = false;  // the down pass landed on walkable ground...
    float groundY = 0.f;      // ...whose face is at this height
};

// --- settings ------------------------------------------------------------------------------

void CharacterController::SetRadius(float radius) {
    _radius = std::max(radius, 1e-3f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = std::max(height, 0.f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vec3& scale) const {
    const float r = std::max(_radius * std::max(scale.x, scale.z), 1e-3f);
    return std::make_unique<btCapsuleShape>(r, std::max(_height * scale.y - 2.f * r, 0.f));
}

Vec3 CharacterController::CapsuleCenter() const { return transform()->TransformPoint(center()); }

float CharacterController::CapsuleHalfHeight() const {
    const auto* capsule = static_cast<const btCapsuleShape*>(_shape.get());
    return capsule ? capsule->getHalfHeight() + capsule->getRadius() : _height * 0.5f;
}

bool CharacterController::Walkable(const Vec3& normal) const {
    return normal.y >= std::cos(_slopeLimit * Mathf::Deg2Rad) - 1e-4f;
}

// --- moving --------------------------------------------------------------------------------

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Move: the character controller on '" + name() + "' is not active");
        return CollisionFlags::None;
    }
    if (glm::length(motion) < _minMoveDistance) {
        _velocity = Vec3(0.f);
        return _flags;
    }
    Transform* t = transform();
    const Vec3 start = CapsuleCenter();
    const Vec3 offset = start - t->position();
    Vec3 end = start + motion;
    CollisionFlags flags = CollisionFlags::None;
    if (_world && _object) {
        const bool wasGrounded = isGrounded();
        const Vec3 from = RecoverFromPenetration(start);
        Attempt best = Try(from, motion, 0.f, wasGrounded);
        const Vec3 across = Horizontal(motion);
        const float acrossLength = glm::length(across);
        if (best.blocked && wasGrounded && _stepOffset > 0.f && motion.y <= 0.f &&
            acrossLength > kMinTravel) {
            const Attempt stepped = Try(from, motion, _stepOffset, wasGrounded);
            const Vec3 dir = across / acrossLength;
            const bool further =
                glm::dot(stepped.position - from, dir) > glm::dot(best.position - from, dir) + 1e-4f;
            const float groundLevel = from.y - CapsuleHalfHeight() - _skinWidth;
            const bool lowEnough = stepped.groundY - groundLevel <= _stepOffset + 1e-3f;
            if (stepped.onWalkable && further && lowEnough) best = stepped;
        }
        end = best.position;
        flags = best.flags;
    }
    t->SetPosition(end - offset);
    if (_world) _world->controllerSweep().Place(*this, end);
    _flags = flags;
    const float dt = Time::deltaTime();
    _velocity = dt > 0.f ? (end - start) / dt : Vec3(0.f);
    return flags;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
    const float dt = Time::deltaTime();
    if (isGrounded()) _fallSpeed = 0.f;
    _fallSpeed += Physics::gravity().y * dt;
    Move(Vec3(speed.x * dt, _fallSpeed * dt, speed.z * dt));
    if (HasFlag(_flags, CollisionFlags::Above) && _fallSpeed > 0.f) _fallSpeed = 0.f;
    return isGrounded();
}

// --- the passes ----------------------------------------------------------------------------

CharacterController::Attempt CharacterController::Try(const Vec3& start, const Vec3& motion, float stepUp,
                                                      bool wasGrounded) const {
    Attempt a;
    const float rise = std::max(motion.y, 0.f);
    const float fall = std::max(-motion.y, 0.f);
    Vec3 pos = SweepUp(start, rise, stepUp, a.flags);
    const float stepped = Mathf::Clamp(pos.y - start.y - rise, 0.f, stepUp);
    pos = SlideSideways(pos, Horizontal(motion), a.flags, a.blocked);
    const float snap = wasGrounded && motion.y <= 0.f ? _stepOffset : 0.f;
    a.position = SweepDown(pos, stepped + fall, snap, a);
    return a;
}

// Moves by `motion` and stops where it would come nearer than skinWidth to the first obstacle,
// measured along the obstacle's normal; it never backs off along the motion, which is what keeps
// it still against walls and in corners. With keepOff (the ground), it also steps back out to
// skinWidth when it started nearer (a spawn on the floor).
CharacterController::Sweep CharacterController::SweepStep(const Vec3& from, const Vec3& motion,
                                                          bool keepOff) const {
    const float length = glm::length(motion);
    if (length < kMinTravel) return {from, 0.f, std::nullopt};
    const Vec3 dir = motion / length;
    // Looking 2 skinWidths ahead keeps skinWidth exactly on approaches up to 60 degrees off the
    // normal; more grazing ones stay at least skinWidth * cos(angle) away.
    const float reach = length + 2.f * _skinWidth;
    const auto sweep = _world->controllerSweep().Sweep(*this, from, from + dir * reach);
    if (!sweep) return {from + motion, length, std::nullopt};
    const float cosine = -glm::dot(dir, sweep->normal);  // > 0: surfaces moved along or away from do not stop
    const float contact = sweep->fraction * reach;       // distance to touching
    const float travel = Mathf::Clamp(contact - _skinWidth / cosine, 0.f, length);
    if (travel >= length) return {from + motion, length, std::nullopt};  // near, but not in the way
    Vec3 pos = from + dir * travel;
    const float gap = (contact - travel) * cosine;
    if (keepOff && gap < _skinWidth - 1e-4f) {
        const float push = _skinWidth - gap;
        const auto back = _world->controllerSweep().Sweep(*this, pos, pos + sweep->normal * push);
        pos += sweep->normal * (back ? std::max(back->fraction * push - 1e-3f, 0.f) : push);
    }
    return {pos, travel, Contact{sweep->normal, sweep->point}};
}

Vec3 CharacterController::SweepUp(const Vec3& from, float rise, float stepUp, CollisionFlags& flags) const {
    const Sweep s = SweepStep(from, Vec3(0.f, rise + stepUp, 0.f));
    if (s.hit && rise > 0.f) flags = flags | CollisionFlags::Above;
    return s.position;
}

Vec3 CharacterController::SlideSideways(const Vec3& from, const Vec3& motion, CollisionFlags& flags,
                                        bool& blocked) const {
    Vec3 pos = from;
    Vec3 remaining = motion;
    Vec3 planes[3];
    int count = 0;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinTravel; ++i) {
        const Sweep s = SweepStep(pos, remaining);
        remaining -= glm::normalize(remaining) * s.travel;
        pos = s.position;
        if (!s.hit) break;
        Vec3 n = s.hit->normal;
        if (!Walkable(n)) {
            // Walls, steep slopes, ledge edges and ceilings push back horizontally only: no
            // climbing them (a ledge is taken by the step instead).
            n.y = 0.f;
            const float length = glm::length(n);
            if (length < 1e-4f) break;
            n /= length;
            flags = flags | CollisionFlags::Sides;
            blocked = true;
        }
        if (count == 3) break;
        planes[count++] = n;
        remaining = ClipToPlanes(remaining, planes, count);
        // Never slide back against the wish: this is what keeps corners still.
        if (glm::dot(remaining, motion) <= 0.f) break;
    }
    return pos;
}

Vec3 CharacterController::SweepDown(const Vec3& from, float distance, float snap, Attempt& a) const {
    Vec3 pos = from;
    Vec3 remaining(0.f, -distance, 0.f);
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinTravel; ++i) {
        const Sweep s = SweepStep(pos, remaining, true);
        remaining -= glm::normalize(remaining) * s.travel;
        pos = s.position;
        if (!s.hit) break;
        if (s.hit->normal.y > 1e-3f) a.flags = a.flags | CollisionFlags::Below;
        if (StandsOn(*s.hit, pos, a.groundY)) {
            a.onWalkable = true;
            return pos;
        }
        remaining -=
            s.hit->normal * glm::dot(remaining, s.hit->normal);  // too steep to stand on: slide down it
        if (remaining.y > -kMinTravel) break;
    }
    if (snap > 0.f) {  // walking down a step or a slope keeps the feet on the ground
        const Sweep s = SweepStep(pos, Vec3(0.f, -snap, 0.f), true);
        if (s.hit && StandsOn(*s.hit, s.position, a.groundY)) {
            a.flags = a.flags | CollisionFlags::Below;
            a.onWalkable = true;
            return s.position;
        }
    }
    return pos;
}

// Whether the capsule can stand where it touches: the contact's normal is walkable, or the
// face just beyond the contact is (the round bottom resting on a ledge's edge).
bool CharacterController::StandsOn(const Contact& contact, const Vec3& capsuleCenter, float& groundY) const {
    groundY = contact.point.y;
    if (Walkable(contact.normal)) return true;
    Vec3 out = Horizontal(contact.point - capsuleCenter);
    const float length = glm::length(out);
    if (length < 1e-5f) return false;
    const auto face = _world->controllerSweep().ProbeDown(
        *this, contact.point + out / length * 0.01f + Vec3(0.f, 0.02f, 0.f), 0.05f);
    if (!face || !Walkable(face->normal)) return false;
    groundY = face->point.y;
    return true;
}

// Something moved into the capsule (a door, a prop, a teleport): push out along the deepest
// contact first, a few times.
Vec3 CharacterController::RecoverFromPenetration(const Vec3& at) const {
    Vec3 pos = at;
    for (int i = 0; i < 4; ++i) {
        const auto found = _world->controllerSweep().Penetrations(*this, pos);
        if (found.empty()) break;
        const auto deepest = std::max_element(found.begin(), found.end(),
                                              [](const auto& a, const auto& b) { return a.depth < b.depth; });
        pos += deepest->normal * (deepest->depth + 1e-3f);
    }
    return pos;
}
