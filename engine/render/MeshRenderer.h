#pragma once
// Draws a list of primitives at its object's transform. The render layer is the object's layer
// (a camera draws it when its culling mask has that bit). Tint and alpha are the material
// overrides the game changes at run time: alpha below 1 moves the object into the transparent
// pass (the obstruction fader), the outline draws a highlight around it, see-through also shows
// that highlight through whatever stands in front.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Model.h"

class MeshRenderer : public Component {
public:
    const std::vector<ModelPrimitive>& primitives() const { return _primitives; }
    // Colours must be resolved (no slots): ModelBuilder does it.
    void SetPrimitives(std::vector<ModelPrimitive> primitives);

    Color tint() const { return _tint; }  // multiplies every colour; white = as authored
    void SetTint(const Color& tint);
    float alpha() const { return _alpha; }  // [0, 1], multiplies the colours' alpha
    void SetAlpha(float alpha);
    bool visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    bool outline() const { return _outline; }
    void SetOutline(bool on) { _outline = on; }
    bool outlineSeeThrough() const { return _outlineSeeThrough; }
    void SetOutlineSeeThrough(bool on) { _outlineSeeThrough = on; }
    Color outlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& c) { _outlineColor = c; }
    float outlineWidth() const { return _outlineWidth; }  // metres
    void SetOutlineWidth(float metres) { _outlineWidth = metres; }

    // A soft dark disc on the ground under the object's origin; 0 = none. Metres.
    float blobShadowRadius() const { return _blobShadowRadius; }
    void SetBlobShadowRadius(float metres) { _blobShadowRadius = metres; }

    int renderLayer() const;
    bool IsTransparent() const;  // alpha or tint below 1, or any primitive's own alpha
    Bounds LocalBounds() const;
    // Bumped on every change of primitives, tint or alpha, so the renderer can keep baked vertices.
    uint32_t version() const { return _version; }

    // Every renderer in `root`'s hierarchy (fades and highlights apply to a whole character).
    static void SetAlphaInChildren(GameObject& root, float alpha);
    static void SetOutlineInChildren(GameObject& root, bool on, bool seeThrough, const Color& colour);

private:
    std::vector<ModelPrimitive> _primitives;
    Color _tint{1.f};
    float _alpha = 1.f;
    bool _visible = true;
    bool _ownAlpha = false;
    bool _outline = false;
    bool _outlineSeeThrough = false;
    Color _outlineColor{1.f, 0.85f, 0.2f, 1.f};
    float _outlineWidth = 0.03f;
    float _blobShadowRadius = 0.f;
    uint32_t _version = 1;
};
