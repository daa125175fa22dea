#pragma once
// An on-screen marker for a scene object: where on screen its icon goes, as seen by the game
// camera. On screen, the icon sits over the target; off screen or behind the camera, it is held
// at the screen's edge (inset by edgeMargin) on the side of the target, with an arrow angle
// pointing towards it. The UI or the renderer draws the icon from ScreenState(); nothing is
// drawn here. Screen points are pixels from the bottom-left, as Camera's are.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Camera;

struct WaypointScreenState {
    bool visible = false;    // shown, with a target and a camera
    bool onScreen = false;   // false: clamped to the edge
    Vec2 position{0.f};      // pixels, bottom-left origin
    float arrowAngle = 0.f;  // degrees, off screen only (0 on screen): 0 points right, 90 up
    float distance = 0.f;    // metres from the camera to the target point
};

class WaypointMarker : public Component {
public:
    std::string icon;         // the icon's name in the UI theme
    Vec3 worldOffset{0.f};    // metres, added to the target's position
    float edgeMargin = 48.f;  // pixels kept between a clamped icon and the screen's edge

    Transform* target() const { return _target ? _target.get() : transform(); }  // default: own object
    void SetTarget(Transform* target) { _target = target; }
    bool shown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }

    // Computed now, with `camera`, or with Camera::main() (not visible without one).
    WaypointScreenState ScreenState(const Camera& camera) const;
    WaypointScreenState ScreenState() const;

    // Shows or hides every marker in the loaded scenes (inactive ones too).
    static void SetAllShown(bool shown);

private:
    Ref<Transform> _target;
    bool _shown = true;
};
