/*
 * Matches the scene's markers with a pool of badges once per frame. LateUpdate asks each marker
 * for its screen state, takes the next badge from BadgeAt, places it, and finally switches off the
 * badges it did not need. The pool only grows. A badge belongs to a marker by order and for one
 * frame only, so its icon, pivot, position and arrow are set again each time.
 */
#include "game/ui/WaypointMarkers.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/WaypointMarker.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PanelBuilder.h"

namespace {
const Color kBadgeColour = Colors::FromHex(0x1d1f45, 0.78f);
const Color kArrowColour = Colors::FromHex(0xffc93c);
constexpr float kIconShare = 0.74f;  // of the badge the icon covers
constexpr float kArrowSize = 26.f;   // canvas units, the diamond's side
}  // namespace

WaypointMarkers* WaypointMarkers::Build(Transform* parent) {
    RectTransform* layer = UiFactory::CreateRect(kName, parent);
    PanelBuilder::Stretch(layer);
    return layer->gameObject()->AddComponent<WaypointMarkers>();
}

WaypointMarkers::Badge& WaypointMarkers::BadgeAt(size_t index) {
    // Fills the pool up to index: asking for 2 with one badge present creates Marker1 and Marker2.
    // The returned reference holds only until a later call grows the vector.
    while (_badges.size() <= index) {
        const std::string name = "Marker" + std::to_string(_badges.size());
        Image* back = UiFactory::CreateImage(name, transform(), kBadgeColour);
        RectTransform* rect = back->rectTransform();
        rect->SetAnchors(Vec2(0.f), Vec2(0.f));
        rect->SetSizeDelta(Vec2(kBadgeSize));
        // A radius of half the side, 42 of 84, makes the square a circle.
        back->SetCornerRadius(kBadgeSize * 0.5f);
        back->SetRaycastTarget(false);

        // The arrow first, so the badge's icon covers its inner half.
        RectTransform* pivot = UiFactory::CreateRect("Arrow", rect->transform());
        // The pivot has no size and the tip sits 44 units along its x axis (84 / 2 + 2), so
        // turning the pivot swings the tip round the badge's rim.
        pivot->SetSizeDelta(Vec2(0.f));
        Image* arrow = UiFactory::CreateImage("Tip", pivot->transform(), kArrowColour);
        arrow->rectTransform()->SetSizeDelta(Vec2(kArrowSize));
        arrow->rectTransform()->SetAnchoredPosition(Vec2(kBadgeSize * 0.5f + 2.f, 0.f));
        arrow->transform()->SetLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
        arrow->SetCornerRadius(4.f);
        arrow->SetRaycastTarget(false);

        Image* icon = UiFactory::CreateImage("Icon", rect->transform());
        icon->rectTransform()->SetSizeDelta(Vec2(kBadgeSize * kIconShare));
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        _badges.push_back({rect, icon, pivot->transform()});
    }
    return _badges[index];
}

void WaypointMarkers::LateUpdate() {
    if (!_camera) _camera = Camera::main();
    size_t used = 0;
    if (_camera && Engine::Exists()) {
        for (WaypointMarker* marker : Engine::Get().FindObjectsOfType<WaypointMarker>()) {
            const WaypointScreenState state = marker->ScreenState(*_camera);
            // Skipped before a badge is taken, so the badges in use stay without gaps from
            // Marker0.
            if (!state.visible) continue;
            Badge& badge = BadgeAt(used++);
            if (!badge.rect) continue;
            badge.rect->gameObject()->SetActive(true);
            if (badge.icon) badge.icon->SetSprite(marker->icon);
            // Over the target it stands just above it; at the edge it is centred on its point,
            // which the marker keeps inside the screen.
            badge.rect->SetPivot(state.onScreen ? Vec2(0.5f, 0.f) : Vec2(0.5f));
            // The position places the pivot, so the pivot is set first. For a target at y 200 on
            // the screen, the badge's foot lands at 218.
            const Vec3 at = badge.rect->transform()->position();
            const float lift = state.onScreen ? kLift : 0.f;
            const Vec2 p = UiSystem::SceneToUi(state.position);
            badge.rect->transform()->SetPosition(Vec3(p.x, p.y + lift, at.z));
            if (badge.arrowPivot) {
                badge.arrowPivot->gameObject()->SetActive(!state.onScreen);
                badge.arrowPivot->SetLocalEulerAngles(Vec3(0.f, 0.f, state.arrowAngle));
            }
        }
    }
    _shown = static_cast<int>(used);
    // With five badges and three used, the last two are switched off.
    for (size_t i = used; i < _badges.size(); ++i)
        if (_badges[i].rect) _badges[i].rect->gameObject()->SetActive(false);
}
