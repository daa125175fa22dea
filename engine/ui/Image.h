#pragma once
// A coloured or sprite-textured rectangle with optional rounded corners (the flat look of the
// game's panels and buttons). A Filled image shows only a part of itself, `fillAmount` of the
// way, along a bar or around a dial: the timer ring, the scan gauge, progress bars.
#include <string>

#include "engine/ui/Graphic.h"

class Image final : public Graphic {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod : int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // Where a fill starts (the `fillOrigin` values per method).
    enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // A sprite name from the UI atlas; empty draws a plain colour.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }

    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    template <class E>
    void SetFillOrigin(E origin) {
        _fillOrigin = static_cast<int>(origin);
    }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    // [0, 1]; values outside are clamped, NaN reads as 0.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Canvas units; 0 draws square corners. Clamped at draw time to half the shorter side.
    float cornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r < 0.f ? 0.f : r; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    // For a Horizontal or Vertical fill, the part of the local rectangle that shows.
    Rect FilledRect() const;
    // For a radial fill, the visible arc: start angle and signed sweep in degrees, measured
    // anticlockwise from +x around the centre of the fill's pivot corner or edge.
    struct Arc {
        Vec2 centre;  // local units
        float startDegrees;
        float sweepDegrees;  // negative when clockwise
    };
    Arc FillArc() const;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.f;
    float _cornerRadius = 0.f;
    bool _preserveAspect = false;
};
