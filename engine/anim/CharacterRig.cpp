/*
 * Matches body parts to descendant transforms by normalised name and writes poses onto them. Each
 * part has a Binding that keeps the transform together with its rest pose. Apply reaches it
 * through PartTransform, which binds on first use, and adds the pose to the stored rest pose, so
 * repeated calls do not accumulate.
 */
#include "engine/anim/CharacterRig.h"

#include <cctype>

#include "engine/core/GameObject.h"

namespace {

std::string Normalised(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-') continue;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// Depth first, in sibling order; objects on their way out are skipped so that a model being
// replaced this frame does not win over its successor.
Transform* FindDescendant(Transform* root, const std::string& wanted) {
    for (Transform* child : root->children()) {
        GameObject* go = child->gameObject();
        if (go->IsPendingDestroy()) continue;
        if (Normalised(go->name()) == wanted) return child;
        if (Transform* found = FindDescendant(child, wanted)) return found;
    }
    return nullptr;
}

}  // namespace

CharacterRig::CharacterRig() {
    for (int i = 0; i < kBodyPartCount; ++i)
        _parts[static_cast<size_t>(i)].name = ToString(static_cast<BodyPart>(i));
}

void CharacterRig::SetPartName(BodyPart part, std::string name) {
    Binding& binding = _parts[Index(part)];
    // The old object goes back to rest before its binding is dropped; otherwise it would stay
    // frozen in its last pose.
    if (Transform* t = binding.transform.get())
        t->SetLocalPositionAndRotation(binding.restPosition, binding.restRotation);
    binding = Binding{};
    binding.name = std::move(name);
}

void CharacterRig::Bind(Binding& binding) {
    binding.searched = true;
    Transform* found = FindDescendant(transform(), Normalised(binding.name));
    binding.bound = found != nullptr;
    binding.transform = found;
    if (found) {
        binding.restPosition = found->localPosition();
        binding.restRotation = found->localRotation();
    }
}

Transform* CharacterRig::PartTransform(BodyPart part) {
    Binding& binding = _parts[Index(part)];
    // A part that was searched for and not found is not searched again until Rebind or
    // SetPartName; one that was bound and has since lost its transform is.
    if (!binding.searched || (binding.bound && !binding.transform)) Bind(binding);
    return binding.transform.get();
}

void CharacterRig::Rebind() {
    for (Binding& binding : _parts) {
        // Bind takes the current local pose as rest, so without this step an animated pose would
        // become the new rest pose.
        if (Transform* t = binding.transform.get())
            t->SetLocalPositionAndRotation(binding.restPosition, binding.restRotation);
        binding.searched = false;
        binding.bound = false;
        binding.transform.Reset();
    }
}

void CharacterRig::Apply(const Pose& pose) {
    for (int i = 0; i < kBodyPartCount; ++i) {
        const auto part = static_cast<BodyPart>(i);
        Transform* t = PartTransform(part);
        if (!t) continue;
        const Binding& binding = _parts[Index(part)];
        const PartPose& p = pose[part];
        t->SetLocalPositionAndRotation(binding.restPosition + p.offset, binding.restRotation * p.rotation);
    }
}
