#include "game/autoplay/CollectAutopilot.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiQuery.h"
#include "game/bots/BotHunter.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectGameControllerInitState.h"
#include "game/collect/CollectGameControllerPlayState.h"
#include "game/collect/CollectModeHiderScan.h"
#include "game/match/MatchScreens.h"
#include "game/match/Star.h"
#include "game/ui/CollectModePlayScreen.h"
#include "game/ui/MainScreen.h"

namespace {
constexpr float kStarSnap = 2.f;  // metres from a star's spawn to the floor the player walks

bool InState(const CollectGameController& c, const std::type_info& type) {
    return c.CurrentState() && typeid(*c.CurrentState()) == type;
}

float Flat(const Vec3& v) { return glm::length(Vec2(v.x, v.z)); }
}  // namespace

bool CollectAutopilot::NearVolume(const Vec3& hunter, const Vec3& hunterForward, const Vec3& hider) {
    const Vec2 d(hider.x - hunter.x, hider.z - hunter.z);
    const float distance = glm::length(d);
    if (distance > CollectModeHiderScan::kRadius + kDangerMargin) return false;
    if (distance < 1.f) return true;  // beside it: one turn away from the volume
    const Vec2 forward(hunterForward.x, hunterForward.z);
    if (glm::length(forward) < 1e-4f) return true;
    const float cosine = glm::dot(d / distance, glm::normalize(forward));
    const float angle = std::acos(Mathf::Clamp(cosine, -1.f, 1.f)) * Mathf::Rad2Deg;
    return angle < CollectModeHiderScan::kHalfAngle + kDangerAngleMargin;
}

void CollectAutopilot::Awake() {
    MatchScreens& screens = MatchScreens::Get();
    _previousShowMainScreen = screens.showMainScreen;
    screens.showMainScreen = [this] {
        _mainShown = true;
        if (_previousShowMainScreen) _previousShowMainScreen();
    };
}

void CollectAutopilot::OnDestroy() {
    MatchScreens::Get().showMainScreen = _previousShowMainScreen;
    Input::ClearVirtualAxes(this);
}

void CollectAutopilot::SetStick(float h, float v) {
    Input::SetVirtualAxis("Horizontal", h, this);
    Input::SetVirtualAxis("Vertical", v, this);
}

void CollectAutopilot::Update() {
    auto controller = CollectGameController::Instance();
    if (!controller) return;
    CollectGameController& c = *controller;
    PressScreens(c);
    if (!InState(c, typeid(CollectGameControllerPlayState)) || !c.player) {
        if (_planned) SetStick(0.f, 0.f);
        return;
    }
    PlayerMovement* movement = c.player->Movement();
    if (!movement || !movement->CanMove() || UiQuery::IsVisible("CollectModePlayScreen/CloseIntro")) {
        SetStick(0.f, 0.f);
        return;
    }
    WatchHunter(c);
    if (_standing) {
        SetStick(0.f, 0.f);
        return;
    }
    if (!_planned || !_goal || !_goal->gameObject()->activeSelf()) Plan(c);
    Walk(c);
}

void CollectAutopilot::PressOnce(const char* path) {
    // A panel closing plays its exit for a moment: one press, then time for it to go.
    const double now = Time::realtimeAsDouble();
    if (now - _lastPress < kPressInterval) return;
    if (UiQuery::TryPress(path) == UiQuery::PressOutcome::Clicked) _lastPress = now;
}

void CollectAutopilot::PressScreens(CollectGameController& c) {
    // A first start asks for consent before anything else can be pressed.
    if (UiQuery::IsVisible("PopupConsent/Agree")) PressOnce("PopupConsent/Agree");
    if (_mainShown && InState(c, typeid(CollectGameControllerInitState))) {
        _mainShown = false;
        // The main screen's play button (its operation: a first start's popups may stand in
        // front of it); without a main screen, what its button does.
        if (auto main = MainScreen::Instance())
            main->StartGame();
        else
            c.StartGame();
    }
    if (!UiQuery::IsVisible("CollectModePlayScreen/CloseIntro")) {
        _introSince = -1.0;
        return;
    }
    const double now = Time::realtimeAsDouble();
    if (_introSince < 0.0) _introSince = now;
    PressOnce("CollectModePlayScreen/CloseIntro");
    // A popup left in front of the card (a first start's questions): the button's operation.
    if (now - _introSince > kIntroPatience)
        if (auto screen = CollectModePlayScreen::Instance()) screen->CloseIntro();
}

void CollectAutopilot::WatchHunter(CollectGameController& c) {
    BotHunter* hunter = c.botHunter.get();
    const bool hunting = hunter && hunter->gameObject()->activeInHierarchy() && !hunter->IsGettingProp();
    const bool near = hunting && NearVolume(hunter->transform()->position(), hunter->transform()->forward(),
                                            c.player->Trans()->position());
    if (near && !_inDanger) {
        // The hunter comes near: stand still (and be a prop) with chance `skill`.
        _inDanger = true;
        _standing = Random::value() < skill;
        ++(_standing ? _stops : _dashes);
    }
    if (near) {
        _safeClock = 0.f;
        return;
    }
    if (_inDanger && (_safeClock += Time::deltaTime()) >= kSafeSeconds) {
        _inDanger = false;
        if (_standing) _planned = false;  // the way on is planned again from here
        _standing = false;
    }
}

void CollectAutopilot::Plan(CollectGameController& c) {
    _planned = true;
    _route.clear();
    _goal = nullptr;
    _bestDistance = 1e9f;
    _stuckClock = 0.f;
    NavWorld* world = NavWorld::Get();
    if (!world || !world->navMesh()) return;
    const NavMesh& mesh = *world->navMesh();
    // From the mesh under the player: a body pressed against a wall may stand just off it.
    Vec3 from = c.player->Trans()->position();
    if (auto under = mesh.SamplePosition(from, kStarSnap)) from = under->position;
    float best = 1e9f;
    NavMeshPath bestPath;
    for (const Ref<Star>& star : c.stars) {
        if (!star || !star->gameObject()->activeSelf()) continue;
        if (std::find(_unreachable.begin(), _unreachable.end(), star) != _unreachable.end()) continue;
        // The floor the star stands on, not one above or below it (a star under a mezzanine).
        std::optional<NavMeshHit> hit;
        for (float reach : {0.5f, 1.f, kStarSnap})
            if (!hit) hit = mesh.SamplePosition(star->transform()->position(), reach);
        if (!hit) continue;
        NavMeshPath path = mesh.CalculatePath(from, hit->position);
        // A star beside the walkable floor (over a bush, against a wall) is reached from the
        // end of a partial path: the last step goes straight for it.
        if (path.status == NavMeshPathStatus::Invalid || path.corners.empty()) continue;
        if (Flat(path.corners.back() - star->transform()->position()) > kStarSnap) continue;
        if (path.Length() < best) {
            best = path.Length();
            bestPath = std::move(path);
            _goal = star;
        }
    }
    if (!_goal) {
        // No way over the mesh: straight for the nearest star, and all of them count again.
        _unreachable.clear();
        for (const Ref<Star>& star : c.stars)
            if (star && star->gameObject()->activeSelf() &&
                (!_goal ||
                 Flat(star->transform()->position() - from) < Flat(_goal->transform()->position() - from)))
                _goal = star;
        if (_goal) _route = {_goal->transform()->position()};
        return;
    }
    _route.assign(bestPath.corners.begin() + 1, bestPath.corners.end());
    // The star itself: its ball of reach is around the spawn, over the floor point.
    _route.push_back(_goal->transform()->position());
}

void CollectAutopilot::Walk(CollectGameController& c) {
    PlayerMovement* movement = c.player->Movement();
    const Vec3 at = c.player->Trans()->position();
    if (movement->isJumping) {
        SetStick(0.f, 0.f);
        _wasJumping = true;
        return;
    }
    if (_wasJumping) {
        _wasJumping = false;
        Plan(c);  // landed: plan from where the pad put it
    }
    while (!_route.empty() && Flat(_route.front() - at) <= kArriveDistance) {
        _route.erase(_route.begin());
        _bestDistance = 1e9f;
        _stuckClock = 0.f;
    }
    if (_route.empty()) {
        SetStick(0.f, 0.f);
        _planned = false;
        return;
    }
    const Vec3 d = _route.front() - at;
    const float distance = Flat(d);
    if (distance < _bestDistance - 0.05f) {
        _bestDistance = distance;
        _stuckClock = 0.f;
    } else if ((_stuckClock += Time::deltaTime()) > kStuckSeconds) {
        if (_goal) _unreachable.push_back(_goal);  // blocked on the way: another star first
        _planned = false;
        return;
    }
    // The stick is read in the camera's heading (PlayerMovement's movement space).
    if (!_camera) _camera = Camera::main();
    const float yaw = _camera ? _camera->transform()->eulerAngles().y : 0.f;
    const Vec3 local = glm::inverse(Quaternion::Euler(0.f, yaw, 0.f)) * Vec3(d.x, 0.f, d.z) / distance;
    SetStick(local.x, local.z);
}
