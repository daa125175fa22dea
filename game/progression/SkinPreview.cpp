/*
 * Forwards OnSkinPreview to the character's SkinManager from Awake until OnDestroy. It does not
 * look at ownership or the saved record, so what it puts on is only a look.
 */
#include "game/progression/SkinPreview.h"

#include "engine/core/GameObject.h"
#include "game/progression/ManagerLookup.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/SkinManager.h"

void SkinPreview::Awake() {
    if (!skinManager) skinManager = GetComponent<SkinManager>();
    if (auto* ev = ProgressionEvents::Instance())
        ev->OnSkinPreview.AddListener(this, &SkinPreview::PreviewSkin);
}

void SkinPreview::OnDestroy() {
    if (auto* ev = ProgressionEvents::Existing())
        ev->OnSkinPreview.RemoveListener(this, &SkinPreview::PreviewSkin);
}

void SkinPreview::PreviewSkin(Skin skin) {
    if (skinManager) skinManager->SetSkin(skin);
}
