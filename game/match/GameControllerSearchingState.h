#pragma once
// The search: the door is smashed and the bot hunter visits a short list of targets (the
// player if suspicious, suspicious bots, then real props nearest the player), grabbing each.
// Surviving the list wins; the player's catch ends the match from Player::Reveal.
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class GameController;
class IProp;

class GameControllerSearchingState : public StateBase<GameController> {
public:
    static constexpr float kStartSeconds = 1.f;
    static constexpr float kDoorSeconds = 0.5f;
    static constexpr float kShakeAmplitude = 3.f;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kDisappointedSeconds = 1.5f;
    static constexpr float kVictorySeconds = 2.f;
    static constexpr int kLevel1Targets = 3;
    static constexpr int kMinTargets = 3, kMaxTargets = 5;  // both included

    using StateBase::StateBase;
    void OnStart() override;
    void OnEnd() override;

    struct Candidate {
        IProp* prop = nullptr;
        bool sus = false;
    };
    // The target list: the player when suspicious and r >= ignoreRate; suspicious bots while
    // fewer than `wanted`; then `realProps` (nearest first) up to `wanted`.
    static std::vector<IProp*> BuildTargets(const Candidate& player, float r, float hunterIgnoreSusRate,
                                            int wanted, const std::vector<Candidate>& bots,
                                            std::vector<IProp*> realProps, const Vec3& playerPosition);
    // The next target: a random one first, afterwards the one nearest the player (earlier on a tie).
    static size_t PickNext(const std::vector<IProp*>& targets, bool first, const Vec3& playerPosition);

private:
    static Routine SearchingRoutine(GameController* controller);
};
