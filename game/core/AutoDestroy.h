#pragma once
// Switches off, gives back to its pool or destroys its object a while after it was enabled or
// taken from the pool (a designer-placed timer on effects and pickups).
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class AutoDestroy : public ZEBehaviour {
public:
    Pool pool = Pool::None;
    float timeOut = 0.5f;  // seconds of game time
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override;
    void OnSpawned() override;
    void Update() override;
    // Does what typeDestroy says, now.
    void Action();

private:
    float _timeStart = 0.f;  // game clock when enabled or spawned, seconds
};
