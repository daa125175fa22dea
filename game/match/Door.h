#pragma once
// The door the bot hunter smashes open at the start of the search. After Open it stays open and
// becomes an "Obstacle" for the camera's see-through and for collisions.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class CameraImpulseSource;

class Door : public ZEBehaviour {
public:
    static constexpr float kOpenSeconds = 0.3f;

    Vec3 closeRot{0.f};  // local Euler angles, degrees
    Vec3 openRot{0.f};
    Ref<CameraImpulseSource> impulseSource;

    bool IsOpen() const { return _open; }
    void Open();

    void Awake() override;  // takes the impulse source on its object, with the door's shake

private:
    bool _open = false;
};
