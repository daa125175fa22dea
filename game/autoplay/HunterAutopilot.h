#pragma once
// Plays the hunter's side of a classic match as a player would, through the four joystick axes
// only: presses play on the main screen, takes the hunter role with the equipped outfit, then,
// once the hunter may move, walks (left stick) over the navigation mesh to a findable thing and
// keeps its view (right stick) on it until the scan grabs it. Each next thing is a hider with
// chance `skill`, else a real prop (while real props are left), so a weak hunter wastes its
// time on furniture. It stands in for the main screen's and the role screen's buttons through
// MatchScreens while it lives, and answers the first start's question about ads.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameController;
class IProp;
class PlayerHunter;

class HunterAutopilot : public Component {
public:
    static constexpr float kStandDistance = 1.05f;     // metres from the thing's centre, on the floor
    static constexpr float kArriveDistance = 0.25f;    // metres from a corner that count as there
    static constexpr float kLookAheadDistance = 2.5f;  // from here on the view stays on the thing
    static constexpr float kStuckSeconds = 1.5f;       // without progress before the route is planned again
    static constexpr int kReplansPerTarget = 3;        // then the thing is left for another
    static constexpr float kAimTolerance = 4.f;        // degrees off the thing that still count as on it
    static constexpr float kAimGain = 0.5f;            // of the angle left, turned per frame

    float skill = 0.8f;  // [0, 1] chance that the next thing scanned is a hider

    IProp* Target() const { return _target; }
    bool TargetIsHider() const { return _targetIsHider; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Hunt(GameController& controller, PlayerHunter& hunter);
    bool PickTarget(GameController& controller, const PlayerHunter& hunter);
    void Plan(const PlayerHunter& hunter);
    // Turns the view towards `point` through the right stick; true when it is on it.
    bool Aim(const PlayerHunter& hunter, const Vec3& point, float tolerance);
    void Walk(const PlayerHunter& hunter, const Vec3& corner, float push);
    void SetSticks(float h, float v, float hRot, float vRot);
    bool TargetGone() const;

    bool _mainShown = false, _roleShown = false, _consentAnswered = false;
    std::function<void()> _screensMainScreen, _screensRoleSelection;  // put back when it goes
    IProp* _target = nullptr;
    Ref<Object> _targetObject;  // guards _target
    bool _targetIsHider = false;
    std::vector<Ref<Object>> _leftAlone;  // things the route could not reach, skipped while others remain
    std::vector<Vec3> _route;             // the corners still ahead; the last one is where to stand
    int _replans = 0;
    float _stuckClock = 0.f, _bestDistance = 1e9f;
    bool _wasGettingProp = false;
};
