#pragma once
// A drawing layer of the UI. A root canvas (no Canvas above it) covers the screen: its
// rectangle is the screen measured in canvas units, scaled from the reference resolution by
// matching the width, the height or a blend of both (the logarithmic blend of a canvas scaler:
// 0 keeps the reference width, 1 the reference height), or by expanding: the whole reference
// rectangle always fits on the screen, the width matched on a screen narrower than the
// reference's shape and the height on a wider one. A canvas nested in another one is laid
// out like any rectangle; with overrideSorting it draws, and takes pointers, by its own sorting
// order instead of in its parent's sequence. Disabling the component hides the layer and
// makes it ignore pointers. Each canvas may name the camera it draws with (screen-space-camera
// mode); the geometry of both modes is the same screen space, the renderer uses the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

enum class CanvasRenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
enum class CanvasScreenMatch : int32_t { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas final : public Component {
public:
    static constexpr Vec2 kDefaultReference{1080.f, 1920.f};

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

    CanvasRenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    // Any camera component; absent draws with the main camera (or as an overlay).
    const Ref<Component>& worldCamera() const { return _worldCamera; }
    void SetWorldCamera(Ref<Component> camera) { _worldCamera = std::move(camera); }
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d) { _planeDistance = d; }

    Vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);  // [0, 1]
    CanvasScreenMatch screenMatch() const { return _screenMatch; }
    void SetScreenMatch(CanvasScreenMatch mode) { _screenMatch = mode; }

    // Higher draws on top and takes pointers first.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;  // itself for a root canvas
    // Screen pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    // This canvas's rectangle in canvas units.
    Vec2 size() const { return rectTransform()->rect().size(); }

    // Places a root canvas on a screen of `screenPixels`; nested canvases ignore it.
    void ApplyScreen(Vec2 screenPixels);
    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    // The scale factor a root canvas has on a screen of this size.
    static float ScaleFor(Vec2 screenPixels, Vec2 reference, float match);
    static float ExpandScaleFor(Vec2 screenPixels, Vec2 reference);

private:
    Vec2 ScreenSize() const;

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Component> _worldCamera;
    float _planeDistance = 100.f;
    Vec2 _referenceResolution = kDefaultReference;
    float _match = 0.f;
    CanvasScreenMatch _screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.f;
};
