#pragma once
// Children one under the other, top to bottom.
#include "engine/ui/LayoutGroup.h"

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};
