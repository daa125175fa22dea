/*
 * Copies the stored highlight settings to the MeshRenderers in the object's hierarchy. Setters
 * record the value and call Refresh, which pushes it only while the component is live; otherwise
 * OnEnable does so later.
 */
#include "engine/fx/OutlineHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void OutlineHighlight::SetHighlighted(bool on) {
    _highlighted = on;
    Refresh();
}

void OutlineHighlight::SetColor(const Color& color) {
    _color = color;
    Refresh();
}

void OutlineHighlight::SetWidth(float metres) {
    _width = metres < 0.f ? 0.f : metres;
    Refresh();
}

void OutlineHighlight::SetSeeThrough(OutlineSeeThrough mode) {
    _seeThrough = mode;
    Refresh();
}

void OutlineHighlight::Refresh() {
    // Before the object is first live, OnEnable will apply the settings.
    if (isActiveAndEnabled()) Apply(_highlighted);
}

// Bypasses Refresh, whose active check could skip the clearing.
void OutlineHighlight::OnDisable() { Apply(false); }

void OutlineHighlight::Apply(bool on) {
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        r->SetOutline(on);
        r->SetOutlineSeeThrough(on && _seeThrough == OutlineSeeThrough::WhenHighlighted);
        // Colour and width stay as they are when the outline goes off.
        if (on) {
            r->SetOutlineColor(_color);
            r->SetOutlineWidth(_width);
        }
    }
}
