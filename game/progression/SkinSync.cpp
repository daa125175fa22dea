/*
 * Puts the outfit stored in the user record on the character's SkinManager. The event carries no
 * outfit, so UpdateSkin reads the record afresh on each call.
 */
#include "game/progression/SkinSync.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/progression/ManagerLookup.h"
#include "game/progression/SkinManager.h"

void SkinSync::Awake() {
    if (!skinManager) skinManager = GetComponent<SkinManager>();
    if (auto* ev = RecordEvents::Instance()) ev->OnSkinUpdate.AddListener(this, &SkinSync::UpdateSkin);
    // The event reports only later changes, so the current outfit is put on here, once skinManager
    // is set.
    UpdateSkin();
}

void SkinSync::OnDestroy() {
    if (auto* ev = RecordEvents::Existing()) ev->OnSkinUpdate.RemoveListener(this, &SkinSync::UpdateSkin);
}

void SkinSync::UpdateSkin() {
    if (GameManager* gm = ManagerLookup::ExistingGameManager(); gm && skinManager)
        skinManager->SetSkin(gm->data.user.CurrentSkin());
}
