#pragma once
// Claimed coins flying into the money counter: a claim of `value` spawns `loops` coins one after
// another, each bursting out to a random point of the gathering box and then flying to the
// counter's coin. Each coin credits its share as it lands (the last one carries the remainder),
// with a light haptic and a pulse of the counter, so the total credited is exactly `value`.
// Should the effect be switched off while coins are still out, what they carry is credited at
// once: a claim is never lost. Everything runs on real time.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class MoneyClaimFx : public ZEBehaviour {
public:
    static constexpr float kPopSeconds = 0.3f;     // coin scales in
    static constexpr float kGatherSeconds = 0.5f;  // to its point of the box
    static constexpr float kHoldSeconds = 0.1f;    // then waits
    static constexpr float kFlySeconds = 0.3f;     // to the counter
    static constexpr float kVanishSeconds = 0.1f;  // shrinks away on arrival
    static constexpr float kPulseSeconds = 0.05f;  // the counter to 1.1 and back, each way

    Ref<RectTransform> moneyIcon;               // where coins fly to
    Ref<RectTransform> spawnTrans;              // default spawn point
    Ref<RectTransform> maxRdTrans, minRdTrans;  // corners of the gathering box
    const Template<RectTransform>* moneyIconTemplate = nullptr;

    // Coins start at `spawn` (absent: at spawnTrans), `interval` seconds apart.
    void ClaimMoney(int value, Transform* spawn, int loops, float interval);

    void OnDisable() override;
    int CoinsInFlight() const { return static_cast<int>(_coins.size()); }
    int ValueOutstanding() const;  // not yet credited, spawned or not

    // The layer of the effect over `parent` (full size, pointers pass) with its coin template.
    static MoneyClaimFx* Build(Transform* parent);

private:
    struct Coin {
        Ref<GameObject> object;
        int value = 0;
    };
    Routine ClaimRoutine(int value, Vec3 offset, int loops, float interval);
    void SpawnCoin(int value, Vec3 offset);
    void Land(GameObject* coin);

    std::vector<Coin> _coins;  // spawned, not yet landed
    int _unspawned = 0;        // value of the coins the routines have still to spawn
    Vec3 _maxRdPos{0.f}, _minRdPos{0.f};
};
