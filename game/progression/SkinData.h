#pragma once
// One hider outfit as worn: its animated model, and whether its screams are a man's or a woman's.
#include "engine/core/Ref.h"

class Animator;

struct SkinData {
    Ref<Animator> animator;  // absent before the first outfit is worn
    bool isMale = true;
};
