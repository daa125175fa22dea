/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Enabling a canvas or
 * changing its reference resolution or match value runs ApplyScreen, which computes the scale
 * factor, sizes the rectangle in canvas units and syncs the child rectangles.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace {
// A function-local static is built on first use, so it does not depend on static initialisation
// order.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

// Also on destruction: an engine torn down without the disable calls leaves no dangling entry.
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    Registry().push_back(this);
    ApplyScreen(ScreenSize());
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

Vec2 Canvas::ScreenSize() const {
    if (UiSystem* ui = UiSystem::Current()) return ui->screenSize();
    return kDefaultReference;
}

void Canvas::SetReferenceResolution(Vec2 r) {
    // At least 1 per axis, because the scale functions divide by it.
    _referenceResolution = glm::max(r, Vec2(1.f));
    ApplyScreen(ScreenSize());
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.f, 1.f);
    ApplyScreen(ScreenSize());
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk does not stop at the first Canvas found, so the topmost one wins.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->_scaleFactor;
}

// Blends in log space, so doubling and halving cancel out. A 2160x1920 screen against 1080x1920
// with match 0.5 has logs 1 and 0, giving 2^0.5, about 1.41.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) {
    // The smaller ratio lets both sides fit: 2160x1920 against 1080x1920 gives min(2, 1) = 1.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::ApplyScreen(Vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!isRootCanvas()) {
        rt->_canvasRoot = false;
        return;
    }
    screen = glm::max(screen, Vec2(1.f));
    _scaleFactor = _screenMatch == CanvasScreenMatch::Expand ? ExpandScaleFor(screen, _referenceResolution)
                                                             : ScaleFor(screen, _referenceResolution, _match);
    rt->_canvasRoot = true;
    rt->_anchorMin = rt->_anchorMax = rt->_pivot = Vec2(0.5f);
    // Size times scale gives the screen again: 2160 pixels at factor 2 are 1080 units.
    rt->_sizeDelta = screen / _scaleFactor;
    rt->_anchoredPosition = Vec2(0.f);
    // A root canvas ignores the objects above it: it always covers the screen.
    Transform* t = transform();
    const Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one;
    const Vec3 centre(screen * 0.5f, 0.f);
    // Dividing by the parent's scale cancels it: under a parent scaled by 2, factor 1 becomes
    // local scale 0.5.
    const Vec3 scale = Vec3(_scaleFactor) / parentScale;
    // Written only when they differ: a write marks every Transform below as moved.
    if (glm::length(t->position() - centre) > 1e-4f) t->SetPosition(centre);
    if (t->rotation() != Quaternion::identity) t->SetRotation(Quaternion::identity);
    if (t->localScale() != scale) t->SetLocalScale(scale);
    for (Transform* child : t->children())
        if (auto* crt = child->gameObject()->GetComponent<RectTransform>()) crt->SyncTree();
}
