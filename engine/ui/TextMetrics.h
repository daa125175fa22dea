#pragma once
// How wide a run of text is, for wrapping, best fit and layout. The renderer installs the
// measurer of its real font at start-up so that layout matches what it draws; until then (and
// headless) an estimate is used: every code point 0.55 em wide (0.6 em bold), lines 1.2 em high.
#include <functional>
#include <string_view>

class TextMetrics {
public:
    // Width in the same units as fontSize (canvas units) of a UTF-8 run without line breaks.
    using WidthFunction = std::function<float(std::string_view utf8, float fontSize, bool bold)>;

    static float Width(std::string_view utf8, float fontSize, bool bold);
    static float LineHeight(float fontSize);  // distance between baselines

    // An empty function restores the estimate.
    static void SetMeasurer(WidthFunction width, float lineHeightEm = 1.2f);
    // Changes whenever the measurer does, so cached layouts know to redo themselves.
    static int generation();

    static float EstimateWidth(std::string_view utf8, float fontSize, bool bold);
    static size_t CodePoints(std::string_view utf8);
};
