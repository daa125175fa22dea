#pragma once
// Base of everything a canvas draws (images, texts). Its colour is multiplied by a tint that
// the controls' colour transitions drive, and by the alpha of the groups above it. Only
// graphics with raycastTarget take pointers; a transparent graphic still does (a clear
// full-screen image is how a panel blocks what lies under it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class Graphic : public Component {
public:
    void Awake() override { RectTransform::Of(gameObject()); }

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // The alpha channel alone (the target of fade tweens).
    void SetAlpha(float a) { _color.w = a; }
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // Whether a screen point falls on this graphic (its whole rectangle).
    virtual bool Raycast(Vec2 screen) const { return rectTransform()->ContainsScreenPoint(screen); }

private:
    Color _color = Colors::white;
    Color _tint = Colors::white;
    bool _raycastTarget = true;
};
