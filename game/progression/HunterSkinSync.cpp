/*
 * Passes the equipped outfit from the user data to the skin manager, once in Awake and then at
 * each update event until OnDestroy unsubscribes.
 */
#include "game/progression/HunterSkinSync.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/ManagerLookup.h"

void HunterSkinSync::Awake() {
    if (!skinManager) skinManager = GetComponent<HunterSkinManager>();
    if (auto* ev = RecordEvents::Instance())
        ev->OnHunterSkinUpdate.AddListener(this, &HunterSkinSync::UpdateSkin);
    // The listener covers later changes only; this call dresses a hunter that has just been
    // created.
    UpdateSkin();
}

void HunterSkinSync::OnDestroy() {
    if (auto* ev = RecordEvents::Existing())
        ev->OnHunterSkinUpdate.RemoveListener(this, &HunterSkinSync::UpdateSkin);
}

void HunterSkinSync::UpdateSkin() {
    if (GameManager* gm = ManagerLookup::ExistingGameManager(); gm && skinManager)
        skinManager->SetSkin(gm->data.user.CurrentHunterSkin());
}
