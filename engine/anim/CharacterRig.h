#pragma once
// Puts an Animator's Pose on a primitive humanoid: finds the child objects of the body parts by
// name (anywhere below this object) and sets each one's local pose to its rest pose with the
// part's rotation and offset on top. The Animator on the same object calls Apply after each
// step; nothing else is needed.
//
// Names are matched ignoring case, blanks, '_' and '-' ("ArmL", "arm_l", "Arm L"); the defaults
// are Head, Torso, ArmL, ArmR, LegL, LegR. A part that is not found is left out. The rest pose
// is each part's local pose when it is first bound; a part whose object is destroyed (an outfit
// swapped for a new model) is looked up again on the next Apply.
#include <array>
#include <string>

#include "engine/anim/Pose.h"
#include "engine/core/Component.h"

class CharacterRig : public Component {
public:
    CharacterRig();

    const std::string& PartName(BodyPart part) const { return _parts[Index(part)].name; }
    void SetPartName(BodyPart part, std::string name);  // looks the part up again

    // The bound object of a part; null when none was found.
    Transform* PartTransform(BodyPart part);
    // Puts every bound part back to its rest pose and finds all parts again (after building a
    // new model under the same rig).
    void Rebind();
    void Apply(const Pose& pose);
    void ApplyRest() { Apply(Pose{}); }

private:
    struct Binding {
        std::string name;
        Ref<Transform> transform;
        Vec3 restPosition{0.f};
        Quat restRotation = Quaternion::identity;
        bool searched = false;  // looked up, found or not
        bool bound = false;     // found at the last lookup
    };
    static size_t Index(BodyPart part) { return static_cast<size_t>(part); }
    void Bind(Binding& binding);

    std::array<Binding, kBodyPartCount> _parts;
};
