#pragma once
// Marks what the collect hunter's scan volume looks for on a hider: a trigger body on a child
// object tagged "Scanable", naming the hider (the player or a bot) it belongs to.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class IProp;

class Scanable : public ZEBehaviour {
public:
    static constexpr std::string_view kTag = "Scanable";
    static constexpr float kRadius = 0.35f;  // metres: about a person's body
    static constexpr float kHeight = 1.7f;   // metres, from the feet

    // The hider; null once it is gone.
    IProp* Hider() const { return _owner ? _hider : nullptr; }
    void SetHider(IProp* hider);

    // Adds the tagged child with its trigger body under `root`, the object of `hider`.
    static Scanable* Attach(GameObject& root, IProp* hider);

private:
    IProp* _hider = nullptr;
    Ref<Object> _owner;  // guards _hider
};
