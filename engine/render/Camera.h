#pragma once
// A view into the world: a perspective projection drawn over the whole screen. Several cameras
// draw in order of depth (lowest first); each draws only the render layers in its culling mask.
// Screen points are in pixels of the render target with the origin at the bottom-left, as the
// pointer positions of the input layer are.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Ray.h"

enum class CameraClearFlags : int32_t { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera", else the enabled camera of the highest depth;
    // nullptr when there is none.
    static Camera* main();

    float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = Mathf::Clamp(degrees, 1.f, 179.f); }
    float nearClipPlane() const { return _near; }  // metres
    void SetNearClipPlane(float metres) { _near = metres; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float metres) { _far = metres; }
    uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c) { _background = c; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    int pixelWidth() const;  // the screen's size (Screen::width / height)
    int pixelHeight() const;
    float aspect() const;

    // Left-handed camera space: x right, y up, z forward.
    Mat4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    Mat4 projectionMatrix() const;

    // x, y in pixels from the bottom-left; z = metres in front of the camera (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the near plane through the screen point (z of the point is ignored).
    Ray ScreenPointToRay(const Vec3& screen) const;
    // The world point at screen x, y and z metres in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

private:
    float _fieldOfView = 60.f;
    float _near = 0.3f;
    float _far = 1000.f;
    uint32_t _cullingMask = LayerMask::Everything;
    Color _background{0.53f, 0.76f, 0.92f, 1.f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0.f;
};
