#pragma once
// Plays the hider's side of a classic match as a player would: presses play on the main
// screen, takes the hider role, then walks (through the joystick axes) to a place that fits its
// prop with chance `skill`, or deliberately to one that does not, and stands still. On the
// first level it follows the guide line over the trampoline and presses the hide button once
// it shows. It listens in on the screens' hooks (MatchScreens) while it lives and works the
// screens' operations; with screensByHooks false it only walks and tells when it would press
// the hide button, and whoever works the screens presses it (the autoplay).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Camera;
class GameController;

class HiderAutopilot : public Component {
public:
    static constexpr float kArriveDistance = 0.35f;  // metres from a corner that count as there
    static constexpr float kStuckSeconds = 2.f;      // without progress before the route is planned again
    static constexpr int kPointTries = 12;

    float skill = 0.8f;           // [0, 1] chance of heading for a place that fits the prop
    bool pressHideEarly = false;  // press the hide button once standing, before the countdown ends
    bool pressHideButton = true;  // on the first level, press it once it shows
    bool screensByHooks = true;   // set before the first frame; false: walk only, see WantsHide
    // Walk-only: it stands where it meant to and would press the hide button now.
    bool WantsHide() const { return _wantsHide; }

    bool Planned() const { return _planned; }
    bool WantsFittingPlace() const { return _wantsFit; }
    bool Standing() const { return _planned && _route.empty(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Plan(GameController& controller);
    void Walk(GameController& controller);
    void SetStick(float h, float v);

    bool _mainShown = false, _roleShown = false, _playing = false, _wantsHide = false;
    bool _planned = false, _wantsFit = false, _intentDrawn = false, _pressedHide = false;
    std::vector<Vec3> _route;  // the corners still ahead (the guide path on the first level)
    bool _followGuide = false;
    float _stuckClock = 0.f;
    float _bestDistance = 1e9f;
    Vec3 _target{0.f};
    Ref<Camera> _camera;
    struct ScreenHooks {  // what the screens' hooks were before the pilot listened in
        std::function<void()> showMainScreen, showRoleSelection;
        std::function<void(const std::string&)> showPlayScreen;
    } _screens;
};
