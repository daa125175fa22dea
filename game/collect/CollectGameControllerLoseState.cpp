/*
 * Stops the hunter at once and leaves the rest to a routine on the controller: it freezes the
 * player, shows the person, and after a pause opens the lose screen and logs the outcome. A catch
 * and a timeout follow the same path.
 */
#include "game/collect/CollectGameControllerLoseState.h"

#include "engine/anim/Animator.h"
#include "game/bots/BotHunter.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PropToggle.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectMatchEnding.h"
#include "game/core/AnimatorParam.h"
#include "game/match/MatchScreens.h"
#include "game/progression/SkinManager.h"

void CollectGameControllerLoseState::OnStart() {
    if (context->botHunter) context->botHunter->StopPatrol();
    context->StartRoutine(LoseRoutine(context));
}

Routine CollectGameControllerLoseState::LoseRoutine(CollectGameController* c) {
    if (Player* player = c->player.get()) {
        if (player->Movement()) player->Movement()->SetMovable(false);
        // Switches to the person without a pop-in, so the disappointed animation does not play
        // behind the prop.
        if (player->GetPropToggle()) player->GetPropToggle()->ToggleProp(false, false);
        // The skin manager is reached through the movement component; without one the animation is
        // skipped, and the screen still follows.
        SkinManager* skins = player->Movement() ? player->Movement()->GetSkinManager() : nullptr;
        if (skins && skins->CurrentSkin().animator)
            skins->CurrentSkin().animator->SetTrigger(AnimatorParam::Disappointed);
    }
    co_await Wait(CollectMatchEnding::kLoseSeconds);
    if (const auto& show = MatchScreens::Get().showLoseScreen)
        show(c->player.get(), CollectMatchEnding::Participants(*c));
    // Logged even when no lose screen has been set.
    CollectMatchEnding::LogOutcome(*c, "CollectModeLose");
}
