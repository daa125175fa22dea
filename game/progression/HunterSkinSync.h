#pragma once
// Keeps a hunter in the equipped hunter outfit (UserData.CurrentHunterSkin): puts it on at
// creation and again at every OnHunterSkinUpdate.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class HunterSkinManager;

class HunterSkinSync : public ZEBehaviour {
public:
    Ref<HunterSkinManager> skinManager;  // the one on the same object when not set

    void Awake() override;
    void OnDestroy() override;
    void UpdateSkin();
};
