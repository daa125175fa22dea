#pragma once
// Builds an outfit model (models/outfits/<folder>/<name>) under an object and animates it with
// the characters' animator graph, posing the humanoid's parts. Shared by the hider and hunter
// outfit managers.
#include <optional>
#include <string>

#include "engine/core/Ref.h"

class Animator;
class GameObject;
class Transform;

class OutfitModel {
public:
    struct Built {
        Ref<GameObject> outfit;  // the fresh "Outfit" child
        Ref<Animator> animator;
        Ref<Transform> rightHand;  // a point in the right hand for held things
    };
    // True when the model at `address` can be read (an outfit without a model is not worn).
    static bool Exists(const std::string& address);
    static Built Build(GameObject& parent, const std::string& address);
    // Takes `worn` off `parent` and builds the model at `address` in its place; without such a
    // model nothing changes and the answer is empty.
    static std::optional<Built> Replace(GameObject& parent, Ref<GameObject>& worn,
                                        const std::string& address);
};
