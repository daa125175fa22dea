#pragma once
// The collect hunter's scan volume: a trigger in front of it that, every physics step, hands
// each hider moving inside it (in person form) to the hunter to grab on the spot. A hider
// standing still is a prop and is left alone; the hunter itself ignores the call while busy or
// not patrolling.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class BotHunter;

class CollectModeHiderScan : public ZEBehaviour {
public:
    // The volume's shape: a wedge standing on the floor, matching the vision fan drawn there.
    static constexpr float kHalfAngle = 35.f;  // degrees to each side of the hunter's forward axis
    static constexpr float kRadius = 3.6f;     // metres from the hunter
    static constexpr float kHeight = 2.2f;     // metres
    static constexpr int kArcPoints = 8;       // points along the wedge's curved side

    Ref<BotHunter> botHunter;

    // The wedge's corner points in the volume's own space (for its convex body).
    static std::vector<Vec3> WedgePoints();

    void OnTriggerEnter(Collider* other) override { Scan(other); }
    void OnTriggerStay(Collider* other) override { Scan(other); }

private:
    void Scan(Collider* other);
};
