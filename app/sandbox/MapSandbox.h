#pragma once
// The map sandbox: one map of assets/maps/ built by MapBuilder (SandboxOptions::map, house by
// default), seen from its overview camera slowly orbiting, with characters strolling between its
// hiding places over the navigation mesh, and the patrol loop or the tutorial's guide line drawn.
#include "app/sandbox/Sandboxes.h"

class MapSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
