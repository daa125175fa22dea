#pragma once
// The ui sandbox: a panel with a title, rich text, buttons and fill bars, drawn straight through
// UiDrawList every frame (the retained UI toolkit will draw the same commands).
#include "app/sandbox/Sandboxes.h"

class UiSandbox {
public:
    static bool Build(const SandboxOptions& options);
};
