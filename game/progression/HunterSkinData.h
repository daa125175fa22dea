#pragma once
// One hunter outfit as worn: its animated model and the hand that holds what the hunter grabs.
#include "engine/core/Ref.h"

class Animator;
class Transform;

struct HunterSkinData {
    Ref<Animator> animator;  // absent before the first outfit is worn
    Ref<Transform> propContainer;
};
