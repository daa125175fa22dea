#pragma once
// Runs the layout of a UI tree at once: for the horizontal axis and then the vertical one
// (a wrapped text's height needs its width), the sizes asked are gathered from the leaves up,
// then the size fitters and layout groups place things from the root down. The UI system runs
// it for every canvas once a frame; call it yourself to measure a list you have just filled.
#include "engine/ui/RectTransform.h"

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
};
