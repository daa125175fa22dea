#pragma once
// The map sandbox: a furnished placeholder house (living room, kitchen, bedroom, bathroom) with
// characters walking about, under a slowly orbiting camera. Real maps come from assets/maps/ once
// their loader exists; this room is built from the prop models alone.
#include "app/sandbox/Sandboxes.h"

class MapSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
