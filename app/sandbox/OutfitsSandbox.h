#pragma once
// The outfits sandbox: the humanoid in every hider outfit, then every hunter outfit, named.
#include "app/sandbox/Sandboxes.h"

class OutfitsSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
