/*
 * Keeps a table of the parameters the game uses and compares it with a state graph, so that a
 * renamed or retyped parameter shows up as a readable line. The comparison goes by hashed id and
 * kind; the text columns only word the messages there.
 */
#include "game/core/AnimatorParam.h"

namespace {

using Type = AnimatorParameterType;
// Keep this in step with the class's constants: a constant without a row here is not checked by
// Mismatches.
constexpr AnimatorParam::Entry kEntries[] = {
    {"Run", "Running", AnimatorParam::Run, Type::Float},
    {"JumpStart", "Jump Start", AnimatorParam::JumpStart, Type::Trigger},
    {"JumpEnd", "Jump End", AnimatorParam::JumpEnd, Type::Trigger},
    {"Take", "Take", AnimatorParam::Take, Type::Trigger},
    {"Eat", "Eat", AnimatorParam::Eat, Type::Trigger},
    {"GetCaught", "Get Caught", AnimatorParam::GetCaught, Type::Trigger},
    {"Throw", "Throw", AnimatorParam::Throw, Type::Trigger},
    {"Loading", "Loading", AnimatorParam::Loading, Type::Trigger},
    {"Disappointed", "Disappointed", AnimatorParam::Disappointed, Type::Trigger},
    {"Victory", "Victory", AnimatorParam::Victory, Type::Trigger},
};

}  // namespace

// The span views an array with static storage, so a caller may hold on to it.
std::span<const AnimatorParam::Entry> AnimatorParam::All() { return kEntries; }

std::vector<std::string> AnimatorParam::Mismatches(const AnimatorController& controller) {
    std::vector<std::string> lines;
    for (const Entry& e : kEntries) {
        const int32_t index = controller.FindParameter(e.id);
        const std::string quoted = "\"" + std::string(e.name) + "\"";
        // A graph without Jump Start yields: no parameter "Jump Start" (AnimatorParam::JumpStart).
        // The continue also keeps a negative index away from the array access below.
        if (index < 0) {
            lines.push_back("no parameter " + quoted + " (AnimatorParam::" + std::string(e.member) + ")");
            continue;
        }
        const AnimatorParameterType type = controller.parameters()[static_cast<size_t>(index)].type;
        if (type != e.type)
            lines.push_back("parameter " + quoted + " is a " + std::string(ToString(type)) +
                            ", the game uses a " + std::string(ToString(e.type)));
    }
    return lines;
}
