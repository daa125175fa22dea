/*
 * Turns the fill settings into geometry: FilledRect trims the local rectangle for straight fills,
 * and FillArc gives the centre, start and signed sweep for radial ones. Both work from the current
 * rectangle on each call, so no cached shape can go stale. FilledRect returns the whole rectangle
 * unless the type is Filled, while FillArc does not look at the type.
 */
#include "engine/ui/Image.h"

#include <cmath>

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.f : Mathf::Clamp01(amount); }

Rect Image::FilledRect() const {
    Rect r = rectTransform()->rect();
    if (_type != Type::Filled) return r;
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = r.width * _fillAmount;
        // A fill from the right moves the left edge so that the right edge stays put: width 200 at
        // 0.25 adds 150 to x and leaves width 50.
        if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) r.x += r.width - w;
        r.width = w;
    } else if (_fillMethod == FillMethod::Vertical) {
        const float h = r.height * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginVertical::Top)) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

Image::Arc Image::FillArc() const {
    const Rect r = rectTransform()->rect();
    const float sign = _fillClockwise ? -1.f : 1.f;
    Arc arc{r.center(), 0.f, 0.f};
    switch (_fillMethod) {
        case FillMethod::Radial90: {
            // Centred on the origin corner, sweeping across the quarter facing the rectangle.
            static constexpr float kCornerStart[4][2] = {
                {90.f, 0.f}, {0.f, 270.f}, {270.f, 180.f}, {180.f, 90.f}};
            // The second modulo brings negative origins into the tables' 0 to 3 range: -1 becomes
            // 3.
            const int o = ((_fillOrigin % 4) + 4) % 4;
            const Vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
            arc.centre = corners[o];
            // Column 0 holds the clockwise start, column 1 the anticlockwise one: bottom-left at
            // 0.5 starts at 90 and sweeps -45, or starts at 0 and sweeps 45.
            arc.startDegrees = kCornerStart[o][_fillClockwise ? 0 : 1];
            arc.sweepDegrees = sign * 90.f * _fillAmount;
            break;
        }
        case FillMethod::Radial180: {
            // Centred on the origin edge, sweeping across the half facing the rectangle.
            static constexpr float kEdgeStart[4][2] = {
                {180.f, 0.f}, {90.f, 270.f}, {0.f, 180.f}, {270.f, 90.f}};
            const int o = ((_fillOrigin % 4) + 4) % 4;
            const Vec2 edges[4] = {{r.center().x, r.yMin()},
                                   {r.xMin(), r.center().y},
                                   {r.center().x, r.yMax()},
                                   {r.xMax(), r.center().y}};
            arc.centre = edges[o];
            arc.startDegrees = kEdgeStart[o][_fillClockwise ? 0 : 1];
            arc.sweepDegrees = sign * 180.f * _fillAmount;
            break;
        }
        // Straight fill methods also land here and get an arc around the rectangle's centre.
        default: {
            static constexpr float kStart[4] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
            arc.startDegrees = kStart[((_fillOrigin % 4) + 4) % 4];
            arc.sweepDegrees = sign * 360.f * _fillAmount;
            break;
        }
    }
    return arc;
}
