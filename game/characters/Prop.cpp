/*
 * Keeps the body kinematic until a throw hands it to physics with one impulse, and sets up the
 * outline on request.
 */
#include "game/characters/Prop.h"

#include "engine/core/GameObject.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/HighlightProfile.h"

void Prop::Awake() {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (rb) rb->SetIsKinematic(true);
}

void Prop::Throw(const Vec3& direction) {
    if (!rb) return;
    // Must precede the impulse, which a kinematic body would ignore.
    rb->SetIsKinematic(false);
    // While carried the body followed the hand; that motion is not part of the throw.
    rb->SetVelocity(Vec3(0.f));
    rb->SetAngularVelocity(Vec3(0.f));
    const float length = glm::length(direction);
    // Only the direction counts: (0, 0, 2) gives an impulse of (0, 0, 3). The length test avoids
    // dividing by zero.
    rb->AddImpulse(length > 0.00001f ? direction / length * kThrowImpulse : Vec3(0.f));
}

void Prop::SetHighlight(const HighlightProfile& profile) {
    auto* outline = GetComponent<OutlineHighlight>();
    if (!outline) outline = gameObject()->AddComponent<OutlineHighlight>();
    outline->SetColor(profile.outlineColor);
    outline->SetWidth(profile.OutlineWidthMetres());
    outline->SetHighlighted(true);
    outline->SetSeeThrough(OutlineSeeThrough::Never);
}
