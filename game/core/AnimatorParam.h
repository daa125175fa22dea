#pragma once
// The ids of the character animators' parameters, from the exact names the state graphs define
// (assets/anim/character.json; blanks included). Constants, so they hold before any use.
// Run is a float (how fast the character moves); every other one is a trigger.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"

class AnimatorParam {
public:
    static constexpr int32_t Run = Animator::StringToHash("Running");
    static constexpr int32_t JumpStart = Animator::StringToHash("Jump Start");
    static constexpr int32_t JumpEnd = Animator::StringToHash("Jump End");
    static constexpr int32_t Take = Animator::StringToHash("Take");
    static constexpr int32_t Eat = Animator::StringToHash("Eat");
    static constexpr int32_t GetCaught = Animator::StringToHash("Get Caught");
    static constexpr int32_t Throw = Animator::StringToHash("Throw");
    static constexpr int32_t Loading = Animator::StringToHash("Loading");  // defined; not set by the game
    static constexpr int32_t Disappointed = Animator::StringToHash("Disappointed");
    static constexpr int32_t Victory = Animator::StringToHash("Victory");

    struct Entry {
        std::string_view member;  // "JumpStart"
        std::string_view name;    // "Jump Start"
        int32_t id;
        AnimatorParameterType type;
    };
    static std::span<const Entry> All();  // in the order above

    // One line per parameter of this list that `controller` lacks or defines with another kind;
    // empty when the graph serves the game.
    static std::vector<std::string> Mismatches(const AnimatorController& controller);
};
