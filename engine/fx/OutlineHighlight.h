#pragma once
// Highlights its object with an outline: while the component is enabled and `highlighted`,
// every MeshRenderer in the object's hierarchy (inactive parts too, so a disguise that swaps
// models stays outlined) draws the outline in `color` and `width`; in see-through mode the
// outline also shows through whatever stands in front. The renderer draws it; this only sets
// the renderers' outline flags, and clears them when switched off.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class OutlineSeeThrough : int32_t {
    Never = 0,            // hidden behind walls like the object itself
    WhenHighlighted = 1,  // drawn through walls while highlighted
};

class OutlineHighlight : public Component {
public:
    bool highlighted() const { return _highlighted; }
    void SetHighlighted(bool on);
    Color color() const { return _color; }
    void SetColor(const Color& color);
    float width() const { return _width; }  // metres, as MeshRenderer's outline width
    void SetWidth(float metres);
    OutlineSeeThrough seeThrough() const { return _seeThrough; }
    void SetSeeThrough(OutlineSeeThrough mode);

    // Whether the outline is drawn now (enabled, on an active object, and highlighted).
    bool IsShowing() const { return isActiveAndEnabled() && _highlighted; }
    // Applies the settings again to every renderer now in the hierarchy (after parts were added).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    void Apply(bool on);

    bool _highlighted = false;
    Color _color{1.f, 0.85f, 0.2f, 1.f};
    float _width = 0.03f;
    OutlineSeeThrough _seeThrough = OutlineSeeThrough::Never;
};
