#pragma once
// Plays the player's side of a collect match as a player would: starts the match from the main
// screen, closes the play screen's intro with its button, then runs (through the joystick axes)
// from star to star, nearest first. When the patrolling hunter's scan volume comes near it
// stands still (a prop is never grabbed) until the hunter has gone by, with chance `skill`; the
// rest of the time it carries on and may be caught. It stands in for the main screen's play
// button through MatchScreens while that screen is not there.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Camera;
class CollectGameController;
class Star;

class CollectAutopilot : public Component {
public:
    static constexpr float kArriveDistance = 0.35f;    // metres from a corner that count as there
    static constexpr float kStuckSeconds = 2.f;        // without progress before the route is planned again
    static constexpr float kDangerMargin = 1.6f;       // metres beyond the scan volume's reach
    static constexpr float kDangerAngleMargin = 30.f;  // degrees beyond the volume's half angle
    static constexpr float kSafeSeconds = 0.4f;        // out of danger before it runs on
    static constexpr double kPressInterval = 1.0;      // real seconds between two presses
    static constexpr double kIntroPatience = 5.0;      // real seconds of a covered intro button

    float skill = 0.8f;  // [0, 1] chance of standing still when the hunter's volume comes near

    bool Standing() const { return _standing; }
    int Stops() const { return _stops; }    // times it stood for the hunter
    int Dashes() const { return _dashes; }  // times it ran on through the danger
    bool InDanger() const { return _inDanger; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Whether a hider at `hider` is near the scan volume of a hunter standing at `hunter`
    // facing `hunterForward` (both on the floor plane).
    static bool NearVolume(const Vec3& hunter, const Vec3& hunterForward, const Vec3& hider);

private:
    void PressScreens(CollectGameController& controller);
    void PressOnce(const char* path);
    void Plan(CollectGameController& controller);
    void Walk(CollectGameController& controller);
    void WatchHunter(CollectGameController& controller);
    void SetStick(float h, float v);

    std::function<void()> _previousShowMainScreen;
    bool _mainShown = false;
    bool _planned = false, _standing = false, _inDanger = false, _dashing = false;
    float _safeClock = 0.f;
    int _stops = 0, _dashes = 0;
    Ref<Star> _goal;
    std::vector<Ref<Star>> _unreachable;
    std::vector<Vec3> _route;
    float _stuckClock = 0.f;
    float _bestDistance = 1e9f;
    bool _wasJumping = false;
    Ref<Camera> _camera;
    double _lastPress = -1e9;
    double _introSince = -1.0;  // real time the intro's button showed; -1 while it does not
};
