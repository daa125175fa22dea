#pragma once
// Children side by side, left to right.
#include "engine/ui/LayoutGroup.h"

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};
