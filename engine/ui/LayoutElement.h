#pragma once
// Overrides what a layout row asks of one child (sizes in canvas units; negative means "not
// set", leaving the child's own answer), or takes the child out of the row altogether.
#include "engine/core/Component.h"

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;  // share of the space left over, relative to the siblings'
    float flexibleHeight = -1.f;
};
