#pragma once
// Sizes its own rectangle to what its content asks (its layout group or its text): a list that
// grows with its rows, a label that grows with its string.
#include "engine/core/Component.h"

enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};
