#pragma once
// Turns its object to face `lookAtTarget` every frame; with onlyRotateYAxis only the yaw
// changes (the object's own pitch and roll stay).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LookAtTarget : public Component {
public:
    Ref<Transform> lookAtTarget;  // absent: the object keeps its rotation
    bool onlyRotateYAxis = false;

    void Update() override;
};
