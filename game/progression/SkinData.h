#pragma once
// One outfit as worn: its animated model. Hider outfits tell the scream apart by `isMale`;
// hunter outfits hold what they grab in `propContainer` (the right hand).
#include "engine/core/Ref.h"

class Animator;
class Transform;

struct SkinData {
    Ref<Animator> animator;
    bool isMale = true;
    Ref<Transform> propContainer;  // hunter outfits only
};
