#pragma once
// Builds an outfit model (models/outfits/<folder>/<name>) under an object and animates it with
// the characters' animator graph, posing the humanoid's parts. Shared by the hider and hunter
// outfit managers.
#include <string>

#include "game/progression/SkinData.h"

class GameObject;

class OutfitModel {
public:
    // A fresh "Outfit" child of `parent` wearing the model; the animator and rig are on it.
    static SkinData Build(GameObject& parent, const std::string& address);
};
