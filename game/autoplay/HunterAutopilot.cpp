#include "game/autoplay/HunterAutopilot.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/UiQuery.h"
#include "game/bots/BotHider.h"
#include "game/characters/IProp.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/Prop.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/GameControllerInitState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"

namespace {
// The hunter walks; it never takes a trampoline.
constexpr int kWalkableOnly = 1 << static_cast<int>(NavArea::Walkable);
// Floors and the links between them: a jump pad flies the hunter up, a ledge drops it down.
constexpr int kWalkOrJump = kWalkableOnly | (1 << static_cast<int>(NavArea::Jump));
constexpr float kSampleRadius = 1.f;
constexpr int kApproachDirections = 8;

bool InState(const GameController& c, const std::type_info& type) {
    return c.CurrentState() && typeid(*c.CurrentState()) == type;
}

Object* AsObject(IProp* prop) { return dynamic_cast<Object*>(prop); }

float Flat(const Vec3& d) { return std::sqrt(d.x * d.x + d.z * d.z); }

Vec3 EyeOf(const PlayerHunter& hunter) {
    const VirtualCamera* cam = hunter.FpvCam();
    return cam ? cam->transform()->position()
               : hunter.transform()->position() + Vec3(0.f, PlayerHunter::kEyeHeight, 0.f);
}

// Where the view aims on a thing: a little above its root, which stands on the floor.
Vec3 AimPointOf(IProp& thing) { return thing.Trans()->position() + Vec3(0.f, 0.35f, 0.f); }
}  // namespace

void HunterAutopilot::Awake() {
    MatchScreens& screens = MatchScreens::Get();
    _screensMainScreen = std::move(screens.showMainScreen);
    _screensRoleSelection = std::move(screens.showRoleSelection);
    screens.showMainScreen = [this] { _mainShown = true; };
    screens.showRoleSelection = [this] { _roleShown = true; };
}

void HunterAutopilot::OnDestroy() {
    // The screens' own hooks come back.
    MatchScreens& screens = MatchScreens::Get();
    screens.showMainScreen = std::move(_screensMainScreen);
    screens.showRoleSelection = std::move(_screensRoleSelection);
    Input::ClearVirtualAxes(this);
}

void HunterAutopilot::SetSticks(float h, float v, float hRot, float vRot) {
    Input::SetVirtualAxis("Horizontal", h, this);
    Input::SetVirtualAxis("Vertical", v, this);
    Input::SetVirtualAxis("HorizontalRot", hRot, this);
    Input::SetVirtualAxis("VerticalRot", vRot, this);
}

void HunterAutopilot::Update() {
    // A first start asks about ads before anything else: answer it as a player would, once
    // nothing stands in front of it (an ad card, a popup coming in). Quietly: a covered button
    // is tried again next frame, not reported sixty times a second.
    if (!_consentAnswered && UiQuery::IsVisible("PopupConsent/Decline"))
        _consentAnswered = UiQuery::TryPress("PopupConsent/Decline") == UiQuery::PressOutcome::Clicked;
    auto controller = GameController::Instance();
    if (!controller) return;
    GameController& c = *controller;
    if (_mainShown && InState(c, typeid(GameControllerInitState))) {
        _mainShown = false;
        c.StartGame();  // the main screen's play button
    }
    if (_roleShown) {
        _roleShown = false;
        auto gm = LiveSingleton<GameManager>();
        c.SelectHunter(gm ? gm->data.user.CurrentHunterSkin() : HunterSkin::Default);  // the role screen
    }
    PlayerHunter* hunter = c.playerHunter.get();
    if (!hunter || !InState(c, typeid(GameControllerBeHunterState)) || hunter->IsGettingProp()) {
        if (hunter && hunter->IsGettingProp() && !_wasGettingProp)
            _route.clear();  // a grab: plan afresh after
        _wasGettingProp = hunter && hunter->IsGettingProp();
        SetSticks(0.f, 0.f, 0.f, 0.f);
        return;
    }
    _wasGettingProp = false;
    Hunt(c, *hunter);
}

bool HunterAutopilot::TargetGone() const {
    if (!_target || !_targetObject) return true;
    return !_target->IsAlive() || !_target->Trans()->gameObject()->activeInHierarchy();
}

bool HunterAutopilot::PickTarget(GameController& c, const PlayerHunter& hunter) {
    const auto leftAlone = [this](Object* o) {
        return std::find(_leftAlone.begin(), _leftAlone.end(), Ref<Object>(o)) != _leftAlone.end();
    };
    std::vector<IProp*> hiders, props;
    for (const Ref<BotHider>& bot : c.botHiders)
        if (bot && bot->IsAlive() && bot->gameObject()->activeInHierarchy() && !leftAlone(bot.get()))
            hiders.push_back(bot.get());
    if (c.map)
        for (Prop* prop : c.map->GetComponentsInChildren<Prop>())
            if (prop->IsAlive() && prop->gameObject()->activeInHierarchy() && !leftAlone(prop))
                props.push_back(prop);
    if (hiders.empty() && props.empty()) {
        if (_leftAlone.empty()) return false;
        _leftAlone.clear();  // everything was skipped once: try them all again
        return PickTarget(c, hunter);
    }
    const bool wantHider = Random::value() < skill;
    std::vector<IProp*>& pool = (wantHider && !hiders.empty()) || props.empty() ? hiders : props;
    const Vec3 at = hunter.transform()->position();
    const auto nearer = [&at](IProp* a, IProp* b) {
        return glm::distance(a->Trans()->position(), at) < glm::distance(b->Trans()->position(), at);
    };
    _target = *std::min_element(pool.begin(), pool.end(), nearer);
    _targetObject = AsObject(_target);
    _targetIsHider = _target->IsFakeProp();
    _replans = 0;
    _route.clear();
    return true;
}

void HunterAutopilot::Plan(const PlayerHunter& hunter) {
    _route.clear();
    _bestDistance = 1e9f;
    _stuckClock = 0.f;
    NavWorld* world = NavWorld::Get();
    if (!world || !world->navMesh() || !_target) return;
    const NavMesh& mesh = *world->navMesh();
    const Vec3 from = hunter.transform()->position();
    const Vec3 thing = _target->Trans()->position();
    Vec3 away = from - thing;
    away.y = 0.f;
    const float base = Flat(away) > 1e-3f ? std::atan2(away.x, away.z) : 0.f;
    // Approach from the hunter's side first; each replan tries the next direction round.
    for (int i = 0; i < kApproachDirections; ++i) {
        const int step = (i + _replans * 3) % kApproachDirections;
        const float angle = base + static_cast<float>(step) * (2.f * Mathf::PI / kApproachDirections);
        const Vec3 stand = thing + Vec3(std::sin(angle), 0.f, std::cos(angle)) * kStandDistance;
        auto hit = mesh.SamplePosition(stand, kSampleRadius, kWalkableOnly);
        if (!hit || Flat(hit->position - thing) > kStandDistance + 0.6f) continue;
        NavMeshPath path = mesh.CalculatePath(from, hit->position, kWalkOrJump);
        if (path.status != NavMeshPathStatus::Complete || path.corners.empty()) continue;
        _route.assign(path.corners.begin() + 1, path.corners.end());
        if (_route.empty()) _route.push_back(hit->position);
        return;
    }
}

bool HunterAutopilot::Aim(const PlayerHunter& hunter, const Vec3& point, float tolerance) {
    const Vec3 d = point - EyeOf(hunter);
    const float wantYaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    const float wantPitch = std::clamp(std::atan2(-d.y, Flat(d)) * Mathf::Rad2Deg, PlayerHunter::kMinPitch,
                                       PlayerHunter::kMaxPitch);
    const float yawError = Mathf::DeltaAngle(hunter.transform()->eulerAngles().y, wantYaw);
    const float pitchError = wantPitch - hunter.TargetXRot();
    // One frame of full deflection turns rotSpeed x dt; ask for a share of what is left.
    const float full = std::max(hunter.rotSpeed * Time::deltaTime(), 1e-4f);
    const float hRot = std::clamp(kAimGain * yawError / full, -1.f, 1.f);
    const float vRot = -std::clamp(kAimGain * pitchError / full, -1.f, 1.f);  // stick up looks up
    Input::SetVirtualAxis("HorizontalRot", hRot, this);
    Input::SetVirtualAxis("VerticalRot", vRot, this);
    return std::abs(yawError) < tolerance && std::abs(pitchError) < tolerance;
}

void HunterAutopilot::Walk(const PlayerHunter& hunter, const Vec3& corner, float push) {
    const Vec3 d = corner - hunter.transform()->position();
    const float distance = Flat(d);
    if (distance < 1e-4f) {
        Input::SetVirtualAxis("Horizontal", 0.f, this);
        Input::SetVirtualAxis("Vertical", 0.f, this);
        return;
    }
    // The left stick is read in the hunter's own heading.
    const float yaw = hunter.transform()->eulerAngles().y;
    const Vec3 local = glm::inverse(Quaternion::Euler(0.f, yaw, 0.f)) * Vec3(d.x, 0.f, d.z) / distance;
    Input::SetVirtualAxis("Horizontal", local.x * push, this);
    Input::SetVirtualAxis("Vertical", local.z * push, this);
}

void HunterAutopilot::Hunt(GameController& c, PlayerHunter& hunter) {
    // Whatever the volume took in is what gets scanned: hold still and keep the view on it.
    if (IProp* scanned = hunter.CurrentProp()) {
        Input::SetVirtualAxis("Horizontal", 0.f, this);
        Input::SetVirtualAxis("Vertical", 0.f, this);
        Aim(hunter, AimPointOf(*scanned), kAimTolerance);
        return;
    }
    if (hunter.IsJumping()) {
        // In the air: the legs rest, and the way on is planned from where it lands.
        Input::SetVirtualAxis("Horizontal", 0.f, this);
        Input::SetVirtualAxis("Vertical", 0.f, this);
        _route.clear();
        _stuckClock = 0.f;
        return;
    }
    if (TargetGone() && !PickTarget(c, hunter)) {
        SetSticks(0.f, 0.f, 0.f, 0.f);
        return;
    }
    if (_route.empty()) Plan(hunter);
    const Vec3 at = hunter.transform()->position();
    while (_route.size() > 1 && Flat(_route.front() - at) < kArriveDistance) _route.erase(_route.begin());

    const bool there = _route.empty() || (_route.size() == 1 && Flat(_route.front() - at) < kArriveDistance);
    const bool near = Flat(_target->Trans()->position() - at) < kLookAheadDistance;
    if (near || _route.empty())
        Aim(hunter, AimPointOf(*_target), kAimTolerance);
    else  // look where it goes, a little down, as a walking player does
        Aim(hunter, _route.front() + Vec3(0.f, 1.f, 0.f), 180.f);

    if (!there) {
        const float distance = Flat(_route.front() - at);
        Walk(hunter, _route.front(), _route.size() == 1 ? Mathf::Clamp(distance * 1.5f, 0.25f, 1.f) : 1.f);
    } else {
        Input::SetVirtualAxis("Horizontal", 0.f, this);
        Input::SetVirtualAxis("Vertical", 0.f, this);
    }

    // Progress is getting nearer the stand point, or, standing there, the volume taking something.
    const float left = _route.empty() ? 0.f : Flat(_route.back() - at) + static_cast<float>(_route.size());
    if (!_route.empty() && left < _bestDistance - 0.05f) {
        _bestDistance = left;
        _stuckClock = 0.f;
    } else if ((_stuckClock += Time::deltaTime()) > kStuckSeconds) {
        if (++_replans > kReplansPerTarget) {
            _leftAlone.push_back(_targetObject);
            _target = nullptr;
            _targetObject.Reset();
        }
        _route.clear();  // blocked, or standing with nothing in the volume: another way round
    }
}
