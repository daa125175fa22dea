#include "game/core/AutoRotate.h"

#include "engine/core/Time.h"

void AutoRotate::Update() {
    _newValue += Time::deltaTime() * speed;
    // The angle is set, not added, so the other two local angles keep their values. They are read
    // only when something else turned the object since the last frame: read back every frame,
    // Euler angles fold past 90 degrees about x and the turn would never get beyond it.
    Transform* transform = CachedTrans();
    if (!_written || transform->localRotation() != _lastWritten) _otherAngles = transform->localEulerAngles();
    Vec3 angles = _otherAngles;
    angles[static_cast<int>(axis)] = _newValue;
    transform->SetLocalEulerAngles(angles);
    _lastWritten = transform->localRotation();
    _written = true;
}
