#pragma once
// The victory screen's multiplier bar: coloured zones, each paying its multiplier, and a pointer
// that sweeps back and forth across them. The pointer's animation (MultiplierPointerAnim) sets
// the multiplier whenever the pointer enters a zone; Run and Stop set the animation's speed, so a
// stopped bar keeps the multiplier the pointer had. Zones and motion are designer data
// (MultiplierBarConfig).
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"
#include "game/ui/MultiplierBarConfig.h"

class MultiplierBar;

// The pointer's motion over the bar, on real time: one pass from end to end takes
// config.sweepSeconds, eased per pass, and the next pass comes back. speed scales it (0 holds).
class MultiplierPointerAnim : public ZEBehaviour {
public:
    MultiplierBarConfig config;
    Ref<RectTransform> track;    // the zones' rectangle; the pointer moves along its width
    Ref<RectTransform> pointer;  // anchored at the track's centre
    Ref<MultiplierBar> bar;
    float speed = 0.f;

    void Update() override;
    // Moves the pointer to `phase` (0 to 1 left to right, 1 to 2 back) and, when that puts it in
    // another zone, tells the bar.
    void Place(float phase);
    float position() const { return _position; }  // [0, 1] from the left end

private:
    float _phase = 0.f;
    float _position = 0.f;
    int _zone = -1;
};

class MultiplierBar : public ZEBehaviour {
public:
    Ref<MultiplierPointerAnim> animator;
    Relay<> OnSetMultiplier;

    int Multiplier() const { return _multiplier; }  // 0 until first set
    void Run();                                     // animator speed 1
    void Stop();                                    // animator speed 0
    void SetMultiplier(int multiplier);

    // The bar of `size` canvas units centred at `position`: the zones with their "x{n}" captions
    // and the pointer above them.
    static MultiplierBar* Build(Transform* parent, Vec2 position, const MultiplierBarConfig& config,
                                Vec2 size = Vec2(900.f, 96.f));

private:
    int _multiplier = 0;
};
