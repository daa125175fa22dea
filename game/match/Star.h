#pragma once
// A collectable of the collect mode: a trigger volume tagged "Star", claimed by touching it.
#include "engine/core/Ref.h"
#include "game/characters/EffectSlot.h"
#include "game/core/ZEBehaviour.h"

class VirtualCamera;

class Star : public ZEBehaviour {
public:
    static constexpr std::string_view kTag = "Star";
    static constexpr std::string_view kPreviewRigName = "StarPreviewVCam";  // the tour's shot of it

    EffectSlot claimFx;
    Ref<Transform> starFxTrans;
    Ref<VirtualCamera> previewVCam;

    VirtualCamera* PreviewVCam() const { return previewVCam.get(); }
    void Init();   // the preview rig off
    void Claim();  // effect, star off, sound and haptic
};
