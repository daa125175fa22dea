#pragma once
// Draws the scene's shown waypoint markers (WaypointMarker) on a panel: a badge with the
// marker's icon just above each marked target as the game camera sees it, or, when the target is
// off the screen or behind the camera, held at the screen's edge with an arrow pointing towards
// it. Markers of inactive objects (a claimed star) and hidden markers draw nothing. Badges are
// pooled children of this full-screen rect, placed once per frame after the cameras have moved.
//
// Objects (UiQuery paths, under the owning panel's rect):
//   Markers/Marker<i>          the i-th badge in use this frame (inactive ones are spare)
//   Markers/Marker<i>/Arrow    shown while the target is off the screen
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Camera;
class GameObject;
class Image;
class RectTransform;
class Transform;

class WaypointMarkers : public Component {
public:
    static constexpr const char* kName = "Markers";
    static constexpr float kBadgeSize = 84.f;  // canvas units
    static constexpr float kLift = 18.f;       // canvas units between the target and the badge's foot

    // A full-screen, click-through layer under `parent`.
    static WaypointMarkers* Build(Transform* parent);

    int ShownCount() const { return _shown; }  // badges placed in the last frame
    void LateUpdate() override;

private:
    struct Badge {
        Ref<RectTransform> rect;
        Ref<Image> icon;
        Ref<Transform> arrowPivot;  // turned towards the target; its child is the arrow
    };
    Badge& BadgeAt(size_t index);

    std::vector<Badge> _badges;
    Ref<Camera> _camera;
    int _shown = 0;
};
