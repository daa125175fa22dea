#pragma once
// What the UI draws this frame, as a flat list of 2D commands in pixels of the render target with
// the origin at the bottom-left (as screen points and pointer positions). The UI toolkit fills
// UiDrawList::Main() in its late update, in back-to-front order; the renderer draws it after the
// world. Headless nobody draws it: the list empties itself on its first use of each frame.
//
// Text takes colour tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ... </color>, nested.
// A tag that is not one of these is shown as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

// Screen rectangles of the UI toolkit: lower-left corner and size, pixels.
using UiRect = Rect;

enum class TextAlign : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

struct TextSpan {
    std::string text;  // UTF-8
    Color colour;
};

struct UiDrawCommand {
    enum class Kind : int32_t { Rect, RoundedRect, Image, Text, Polygon };
    Kind kind = Kind::Rect;
    UiRect rect;
    Color colour{1.f};
    float cornerRadius = 0.f;  // pixels
    // Image: how much of it shows, [0, 1]. Origin 0 starts the fill at the left / bottom / top
    // (radial), 1 at the right / top / bottom.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Image: a texture from textures/ (as the world's, by name) tinted by the colour; empty, or a
    // texture that cannot be loaded, draws the plain colour.
    std::string sprite;
    // Text.
    std::vector<TextSpan> spans;
    float fontSize = 32.f;  // pixels from baseline to baseline, roughly the line height
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = false;  // breaks lines at spaces to fit the rect's width
    // Polygon: its corners in order (either winding), pixels; `rect` holds their bounds.
    std::vector<Vec2> outline;
    // Every command carries the clip rect in force when it was added.
    bool clipped = false;
    UiRect clip;

    // Image with a Horizontal or Vertical fill: the part of the rect that shows.
    UiRect FilledRect() const;
    // The sprite's coordinates at a point of the screen: (0, 0) at the rect's lower-left corner,
    // (1, 1) at its upper-right, so a partial fill or a rounded corner crops the sprite, never squeezes it.
    Vec2 SpriteUv(Vec2 point) const;
};

class UiDrawList {
public:
    static UiDrawList& Main();

    void Rect(const UiRect& rect, const Color& colour);
    void RoundedRect(const UiRect& rect, float radius, const Color& colour);
    void Image(const UiRect& rect, const Color& colour, FillMethod method, float fillAmount, int origin = 0,
               bool clockwise = true, float cornerRadius = 0.f, std::string_view sprite = {});
    // `text` may hold colour tags unless richText is false.
    void Text(const UiRect& rect, std::string_view text, float fontSize, const Color& colour,
              TextAlign align = TextAlign::MiddleCenter, bool wrap = false, bool richText = true);
    // A plain shape of any outline (a turned rectangle, a diamond), convex, in one colour.
    void Polygon(std::vector<Vec2> outline, const Color& colour);
    void PushClip(const UiRect& rect);  // intersected with the clip already in force
    void PopClip();

    const std::vector<UiDrawCommand>& commands() const { return _commands; }
    void Clear();

    // Splits rich text into runs of one colour; `base` outside every tag. Empty runs are dropped.
    static std::vector<TextSpan> ParseColorTags(std::string_view text, const Color& base);

private:
    UiDrawCommand& Add(UiDrawCommand::Kind kind, const UiRect& rect, const Color& colour);

    std::vector<UiDrawCommand> _commands;
    std::vector<UiRect> _clips;
    int64_t _frame = -1;
};
