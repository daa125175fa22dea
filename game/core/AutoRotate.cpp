#include "game/core/AutoRotate.h"

#include "engine/core/Time.h"

void AutoRotate::Update() {
    _newValue += Time::deltaTime() * speed;
    // The angle is set, not added, so the other two local angles keep the values they read as.
    Vec3 angles = CachedTrans()->localEulerAngles();
    angles[static_cast<int>(axis)] = _newValue;
    CachedTrans()->SetLocalEulerAngles(angles);
}
