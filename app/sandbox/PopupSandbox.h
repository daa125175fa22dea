#pragma once
// The popup sandbox: the panel framework on its own. A test screen over a small room opens the
// demonstration popup (title ribbon, message, progress bar, two buttons), which slides in.
#include "app/sandbox/Sandboxes.h"

class PopupSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
