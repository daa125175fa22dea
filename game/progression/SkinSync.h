#pragma once
// Keeps a character in the equipped hider outfit (UserData.CurrentSkin): puts it on at creation
// and again at every OnSkinUpdate, which also undoes a shop preview.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class SkinManager;

class SkinSync : public ZEBehaviour {
public:
    Ref<SkinManager> skinManager;  // the one on the same object when not set

    void Awake() override;
    void OnDestroy() override;
    void UpdateSkin();
};
