#include "game/autoplay/HiderAutopilot.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PropToggle.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/RegionConfig.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerHidingState.h"
#include "game/match/GameControllerInitState.h"
#include "game/match/HideRegion.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/match/TutorialLine.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/SelectRoleScreen.h"
#include "game/ui/ZEButton.h"

namespace {
bool InState(const GameController& c, const std::type_info& type) {
    return c.CurrentState() && typeid(*c.CurrentState()) == type;
}

bool Inside(const Collider& col, const Vec3& p) {
    const Aabb b = col.bounds();
    return p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z;
}

// A point of the navigation mesh inside the region's volume; absent when none was found.
std::optional<Vec3> PointInRegion(const HideRegion& region) {
    NavWorld* world = NavWorld::Get();
    if (!world || !world->navMesh() || !region.Col()) return std::nullopt;
    const Aabb b = region.Col()->bounds();
    for (int i = 0; i < HiderAutopilot::kPointTries; ++i) {
        // Away from the edges: the probe is a point, the volume a box.
        const Vec3 p(Random::Range(glm::mix(b.min.x, b.max.x, 0.25f), glm::mix(b.min.x, b.max.x, 0.75f)),
                     b.min.y,
                     Random::Range(glm::mix(b.min.z, b.max.z, 0.25f), glm::mix(b.min.z, b.max.z, 0.75f)));
        if (auto hit = world->navMesh()->SamplePosition(p, 1.f); hit && Inside(*region.Col(), hit->position))
            return hit->position;
    }
    return std::nullopt;
}
}  // namespace

void HiderAutopilot::Awake() {
    // The screens still open as usual; the pilot only learns that they did.
    MatchScreens& screens = MatchScreens::Get();
    _screens = {screens.showMainScreen, screens.showRoleSelection, screens.showPlayScreen};
    screens.showMainScreen = [this, next = _screens.showMainScreen] {
        if (next) next();
        _mainShown = true;
    };
    screens.showRoleSelection = [this, next = _screens.showRoleSelection] {
        if (next) next();
        _roleShown = true;
    };
    screens.showPlayScreen = [this, next = _screens.showPlayScreen](const std::string& propName) {
        if (next) next(propName);
        _playing = true;
    };
}

void HiderAutopilot::Start() {
    if (!screensByHooks) _playing = true;  // made once the play screen is up
}

void HiderAutopilot::OnDestroy() {
    MatchScreens& screens = MatchScreens::Get();
    screens.showMainScreen = _screens.showMainScreen;
    screens.showRoleSelection = _screens.showRoleSelection;
    screens.showPlayScreen = _screens.showPlayScreen;
    Input::ClearVirtualAxes(this);
}

void HiderAutopilot::SetStick(float h, float v) {
    Input::SetVirtualAxis("Horizontal", h, this);
    Input::SetVirtualAxis("Vertical", v, this);
}

void HiderAutopilot::Update() {
    auto controller = GameController::Instance();
    if (!controller) return;
    GameController& c = *controller;
    if (!screensByHooks) _mainShown = _roleShown = false;  // the screens are worked by hand
    if (_mainShown && InState(c, typeid(GameControllerInitState))) {
        _mainShown = false;
        // The main screen's play button.
        if (auto main = MainScreen::Instance())
            main->StartGame();
        else
            c.StartGame();
    }
    if (_roleShown) {
        // The role screen: a hider, with the prop the phase hands out, once refusing is offered.
        auto roles = SelectRoleScreen::Instance();
        if (!roles) {
            _roleShown = false;
            c.SelectHider(nullptr);
        } else if (roles->refuseButton && roles->refuseButton->gameObject()->activeSelf()) {
            _roleShown = false;
            roles->Refuse();
        }
    }
    if (!InState(c, typeid(GameControllerHidingState))) {
        if (_planned) SetStick(0.f, 0.f);
        return;
    }
    if (!_playing || !c.player || !c.map) return;
    if (!_planned) Plan(c);
    Walk(c);
    if (!screensByHooks) {
        _wantsHide = Standing();  // the driver presses the button when it shows
        return;
    }
    const bool firstLevel = pressHideButton && c.hideButtonShown;
    if (!_pressedHide && ((firstLevel && Standing()) || (pressHideEarly && Standing()))) {
        _pressedHide = true;
        // The play screen's hide button (its operation: a popup may lie over the button).
        if (auto screen = PlayScreen::Instance())
            screen->PropHide();
        else
            c.EndHiding();
    }
}

void HiderAutopilot::Plan(GameController& c) {
    _planned = true;
    _route.clear();
    const Vec3 from = c.player->Trans()->position();
    auto gm = LiveSingleton<GameManager>();
    const bool tutorialLevel1 = c.map->isTutorialMap && gm && gm->data.user.level == 1;
    if (tutorialLevel1 && c.map->tutorialLine && c.map->tutorialHideRegion) {
        // The guide path runs from the goal back to the player: walk it backwards.
        _followGuide = true;
        _wantsFit = true;
        _route.assign(c.map->tutorialLine->paths.rbegin(), c.map->tutorialLine->paths.rend());
        if (auto p = PointInRegion(*c.map->tutorialHideRegion)) _route.push_back(*p);
        _target = _route.empty() ? from : _route.back();
        return;
    }
    const PropConfig* prop = c.player->GetPropToggle()->GetPropConfig();
    std::vector<HideRegion*> fitting, others;
    for (HideRegion* region : c.map->hideRegions)
        if (region && region->GetRegionConfig())
            (region->GetRegionConfig()->Fits(prop) ? fitting : others).push_back(region);
    if (!_intentDrawn) _wantsFit = Random::value() < skill;  // kept when planning again
    _intentDrawn = true;
    std::vector<HideRegion*>& pool = (_wantsFit && !fitting.empty()) || others.empty() ? fitting : others;
    std::optional<Vec3> goal;
    for (int i = 0; i < kPointTries && !goal && !pool.empty(); ++i)
        goal = PointInRegion(*pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))]);
    if (!goal) return;  // nowhere to go: stand where it is
    _target = *goal;
    NavWorld* world = NavWorld::Get();
    NavMeshPath path =
        world && world->navMesh() ? world->navMesh()->CalculatePath(from, _target) : NavMeshPath{};
    _route = path.corners.size() > 1 ? std::vector<Vec3>(path.corners.begin() + 1, path.corners.end())
                                     : std::vector<Vec3>{_target};
    _bestDistance = 1e9f;
    _stuckClock = 0.f;
}

void HiderAutopilot::Walk(GameController& c) {
    PlayerMovement* movement = c.player->Movement();
    if (!movement || !movement->CanMove()) return;
    if (movement->isJumping) {
        SetStick(0.f, 0.f);
        // Path points the jump flew over are behind.
        const Vec3 at = c.player->Trans()->position();
        while (_followGuide && _route.size() > 1 && _route.front().z < at.z + 0.1f)
            _route.erase(_route.begin());
        return;
    }
    const Vec3 at = c.player->Trans()->position();
    while (!_route.empty()) {
        const Vec3 d = _route.front() - at;
        if (glm::length(Vec2(d.x, d.z)) > kArriveDistance) break;
        _route.erase(_route.begin());
        _bestDistance = 1e9f;
        _stuckClock = 0.f;
    }
    if (_route.empty()) {
        SetStick(0.f, 0.f);
        return;
    }
    const Vec3 d = _route.front() - at;
    const float distance = glm::length(Vec2(d.x, d.z));
    if (distance < _bestDistance - 0.05f) {
        _bestDistance = distance;
        _stuckClock = 0.f;
    } else if ((_stuckClock += Time::deltaTime()) > kStuckSeconds && !_followGuide) {
        _planned = false;  // blocked: plan again from here
        return;
    }
    // The stick is read in the camera's heading (PlayerMovement's movement space).
    if (!_camera) _camera = Camera::main();
    const float yaw = _camera ? _camera->transform()->eulerAngles().y : 0.f;
    const Vec3 local = glm::inverse(Quaternion::Euler(0.f, yaw, 0.f)) * Vec3(d.x, 0.f, d.z) / distance;
    // Slow down for the last metre so the stop lands inside the place.
    const float push = Mathf::Clamp(distance, 0.35f, 1.f);
    SetStick(local.x * push, local.z * push);
}
