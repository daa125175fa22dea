#pragma once
// The first level's guide line: from the tutorial hiding place along a designer path to the
// player, smoothed, redrawn every frame while a player is attached. During a trampoline jump
// only the path points clearly behind the player (lower z) are kept, so the line does not
// reach back over the jump.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class LineRenderer;
class PlayerMovement;

class TutorialLine : public ZEBehaviour {
public:
    static constexpr float kSpacing = 0.1f;      // metres between smoothed points
    static constexpr float kPlayerLift = 0.03f;  // the line's end above the player's feet
    static constexpr float kJumpZMargin =
        0.1f;  // points kept during a jump lie this far below the player's z

    Ref<LineRenderer> line;
    std::vector<Vec3> paths;  // world positions, in order

    void ShowTutorial(PlayerMovement* playerMovement);
    void HideTutorial();  // detaches the player and empties the line
    bool IsShowing() const { return static_cast<bool>(_playerMovement); }
    void SetTextureOffsetX(float offset);
    float TextureOffsetX() const { return _textureOffset.x; }

    void Update() override;

    // The points of a smooth curve through `points` (one Catmull-Rom-like curve per coordinate,
    // a key per point at its index): each point, then between it and the next the curve at
    // index + k/n for k = 1 .. n-1, n being the whole number of `spacing` steps between them.
    static std::vector<Vec3> Smooth(const std::vector<Vec3>& points, float spacing);

private:
    Ref<PlayerMovement> _playerMovement;
    Vec2 _textureOffset{0.f};
};
