#include "game/progression/SkinSync.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/progression/ManagerLookup.h"
#include "game/progression/SkinManager.h"

void SkinSync::Awake() {
    if (!skinManager) skinManager = GetComponent<SkinManager>();
    if (auto* hub = Evm()) hub->OnSkinUpdate.AddListener(this, &SkinSync::UpdateSkin);
    UpdateSkin();
}

void SkinSync::OnDestroy() {
    if (auto* hub = ManagerLookup::HubIfAlive())
        hub->OnSkinUpdate.RemoveListener(this, &SkinSync::UpdateSkin);
}

void SkinSync::UpdateSkin() {
    if (GameManager* gm = ManagerLookup::ExistingGameManager(); gm && skinManager)
        skinManager->SetSkin(gm->data.user.CurrentSkin());
}
