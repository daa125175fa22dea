#pragma once
// Lets the shop dress a character in the outfit a tile shows (OnSkinPreview), owned or not.
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class SkinManager;

class SkinPreview : public ZEBehaviour {
public:
    Ref<SkinManager> skinManager;  // the one on the same object when not set

    void Awake() override;
    void OnDestroy() override;
    void PreviewSkin(Skin skin);
};
