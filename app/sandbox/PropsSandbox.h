#pragma once
// The props sandbox: every model of assets/models/props/ on a floor, in rows, named.
#include "app/sandbox/Sandboxes.h"

class PropsSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
