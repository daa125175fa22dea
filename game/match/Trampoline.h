#pragma once
// A jump pad: a trigger volume tagged "Trampoline". A character touching it is flown to
// `destination`.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Trampoline : public ZEBehaviour {
public:
    static constexpr std::string_view kTag = "Trampoline";

    Ref<Transform> destination;
    Transform* Destination() const { return destination.get(); }
};
