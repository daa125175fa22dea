/*
 * Picks a short list of props and sends the bot hunter to them one at a time. SearchingRoutine
 * opens the door, samples who is suspicious, lets BuildTargets make the list and then alternates
 * between waiting for the hunter and asking PickNext for the next entry. When the list is used up,
 * the hunter is disappointed, the player celebrates and the controller changes to the hider's win.
 * The routine runs on the controller, so OnEnd has to stop it when the match leaves this state
 * early.
 */
#include "game/match/GameControllerSearchingState.h"

#include <algorithm>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/Player.h"
#include "game/characters/Prop.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/Utils.h"
#include "game/match/Door.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerHiderWinState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"

namespace {
// Squared distance orders props the same way as the real distance and saves the square root.
float DistanceSq(IProp* prop, const Vec3& to) {
    const Vec3 d = prop->Trans()->position() - to;
    return glm::dot(d, d);
}
}  // namespace

// With wanted = 3, a suspicious player that passes the roll, one suspicious bot and four real
// props, the list is the player, the bot and the nearest prop. Bots that are not suspicious are
// left out even when the list stays short.
std::vector<IProp*> GameControllerSearchingState::BuildTargets(const Candidate& player, float r,
                                                               float hunterIgnoreSusRate, int wanted,
                                                               const std::vector<Candidate>& bots,
                                                               std::vector<IProp*> realProps,
                                                               const Vec3& playerPosition) {
    std::vector<IProp*> targets;
    // The player is added without a look at `wanted`, so even wanted = 0 gives a list of one here.
    if (player.prop && r >= hunterIgnoreSusRate && player.sus) targets.push_back(player.prop);
    // A negative count is raised to 0 first, because cast to size_t it would become a huge number.
    const size_t n = static_cast<size_t>(std::max(wanted, 0));
    for (const Candidate& bot : bots)
        if (bot.prop && bot.sus && targets.size() < n) targets.push_back(bot.prop);
    if (targets.size() < n) {
        // The sort works on this method's own copy, and being stable it keeps equally distant
        // props in the order they came in.
        std::stable_sort(realProps.begin(), realProps.end(), [&](IProp* a, IProp* b) {
            return DistanceSq(a, playerPosition) < DistanceSq(b, playerPosition);
        });
        for (IProp* prop : realProps) {
            if (targets.size() >= n) break;
            targets.push_back(prop);
        }
    }
    return targets;
}

// The list must not be empty: the result is used as an index into it.
size_t GameControllerSearchingState::PickNext(const std::vector<IProp*>& targets, bool first,
                                              const Vec3& playerPosition) {
    if (first) return static_cast<size_t>(Random::Range(0, static_cast<int>(targets.size())));
    size_t best = 0;
    for (size_t i = 1; i < targets.size(); ++i)
        if (DistanceSq(targets[i], playerPosition) < DistanceSq(targets[best], playerPosition)) best = i;
    return best;
}

void GameControllerSearchingState::OnStart() { context->StartRoutine(SearchingRoutine(context)); }

void GameControllerSearchingState::OnEnd() { context->StopAllRoutines(); }

Routine GameControllerSearchingState::SearchingRoutine(GameController* c) {
    co_await Wait(kStartSeconds);
    if (!c->player || !c->map || !c->botHunter) co_return;
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showHunterSearchingScreen) screens.showHunterSearchingScreen(c->player->Trans());
    if (c->map->door) c->map->door->Open();
    Utils::Shake(c->player->ObserveVCam(), kShakeAmplitude, kShakeSeconds);
    co_await Wait(kDoorSeconds);

    auto gm = LiveSingleton<GameManager>();
    auto config = LiveSingleton<ConfigManager>();
    const int level = gm ? gm->data.user.level : 1;
    const float ignoreRate = config ? config->gameCfg.hunterIgnoreSusRate : 0.f;
    const float r = Random::value();
    // Suspicion is read once, here and for the bots below; a hider who changes later neither joins
    // nor leaves the list.
    const Candidate player{c->player.get(), c->player->IsSus()};
    const int wanted = level == 1 ? kLevel1Targets : Random::Range(kMinTargets, kMaxTargets + 1);
    std::vector<Candidate> bots;
    for (const Ref<BotHider>& bot : c->botHiders)
        if (bot) bots.push_back({bot.get(), bot->IsSus()});
    std::vector<IProp*> realProps;
    for (Prop* prop : c->map->GetComponentsInChildren<Prop>()) realProps.push_back(prop);
    std::vector<IProp*> targets =
        BuildTargets(player, r, ignoreRate, wanted, bots, realProps, c->player->Trans()->position());

    bool first = true;
    while (!targets.empty()) {
        // A new target is given only once the last grab is over. The test also passes when the
        // hunter is gone, so the routine cannot wait for ever on a destroyed object.
        co_await Until([c] { return !c->botHunter || !c->botHunter->IsGettingProp(); });
        if (!c->botHunter || !c->player) co_return;
        const size_t next = PickNext(targets, first, c->player->Trans()->position());
        first = false;
        IProp* target = targets[next];
        c->botHunter->GoToProp(target, target == static_cast<IProp*>(c->player.get()));
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(next));
    }
    co_await Until([c] { return !c->botHunter || !c->botHunter->IsGettingProp(); });
    if (c->botHunter) c->botHunter->Disappointed();
    co_await Wait(kDisappointedSeconds);
    if (c->player) c->player->Victory();
    co_await Wait(kVictorySeconds);
    // Keep this last: OnEnd stops the controller's routines, and this is one of them.
    c->ChangeState(std::make_unique<GameControllerHiderWinState>(c));
}
