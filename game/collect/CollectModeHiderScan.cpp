/*
 * Shapes the hunter's trigger wedge and hands moving hiders found in it to the hunter, getting
 * from each touching collider to its hider through the Scanable.
 */
#include "game/collect/CollectModeHiderScan.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/IProp.h"
#include "game/collect/Scanable.h"

// Ten points per level, the apex and nine along the arc, at y = 0 and y = 2.2: i = 0 lies at -35
// degrees, i = 4 straight ahead at z = 3.6, i = 8 at +35.
std::vector<Vec3> CollectModeHiderScan::WedgePoints() {
    std::vector<Vec3> points;
    for (float y : {0.f, kHeight}) {
        points.emplace_back(0.f, y, 0.f);
        for (int i = 0; i <= kArcPoints; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kArcPoints);
            const float a = (-kHalfAngle + 2.f * kHalfAngle * t) * Mathf::Deg2Rad;
            points.emplace_back(kRadius * std::sin(a), y, kRadius * std::cos(a));
        }
    }
    return points;
}

// Runs on stay as well as on enter, so a hider who starts moving while already inside is still
// reported.
void CollectModeHiderScan::Scan(Collider* other) {
    if (!other || !botHunter) return;
    GameObject* go = other->gameObject();
    if (!go->CompareTag(std::string(Scanable::kTag))) return;
    auto* scanable = go->GetComponent<Scanable>();
    if (!scanable) return;
    IProp* hider = scanable->Hider();
    if (hider && hider->IsMoving()) botHunter->GetPropInstant(hider);
}
