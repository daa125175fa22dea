/*
 * Keeps a renderer's primitives and run-time overrides. Changes to primitives, tint or alpha raise
 * the version, while outline changes leave it alone. Setting the same tint or alpha again returns
 * early, so callers may do it every frame without forcing a rebake.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

void MeshRenderer::SetPrimitives(std::vector<ModelPrimitive> primitives) {
    _primitives = std::move(primitives);
    _ownAlpha = false;
    // Remembered here so that IsTransparent need not scan the primitives.
    for (const ModelPrimitive& p : _primitives) _ownAlpha = _ownAlpha || p.colour.w < 1.f;
    ++_version;
}

void MeshRenderer::SetTint(const Color& tint) {
    if (tint == _tint) return;
    _tint = tint;
    ++_version;
}

void MeshRenderer::SetAlpha(float alpha) {
    // Clamped before the comparison, so 1.5 on an opaque renderer counts as no change.
    alpha = Mathf::Clamp01(alpha);
    if (alpha == _alpha) return;
    _alpha = alpha;
    ++_version;
}

int MeshRenderer::renderLayer() const { return gameObject()->layer(); }

bool MeshRenderer::IsTransparent() const { return _ownAlpha || _alpha < 1.f || _tint.w < 1.f; }

Bounds MeshRenderer::LocalBounds() const {
    // A temporary model with these primitives in its root part, at scale 1, lends its bounds
    // calculation.
    Model model;
    model.parts()[0].primitives = _primitives;
    return model.RestBounds();
}

void MeshRenderer::SetAlphaInChildren(GameObject& root, float alpha) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) r->SetAlpha(alpha);
}

void MeshRenderer::SetOutlineInChildren(GameObject& root, bool on, bool seeThrough, const Color& colour) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        r->SetOutline(on);
        r->SetOutlineSeeThrough(seeThrough);
        r->SetOutlineColor(colour);
    }
}
