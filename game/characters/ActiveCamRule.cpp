#include "game/characters/ActiveCamRule.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ActiveCamRule::ChangeActiveCam(std::vector<Ref<VirtualCamera>>& vCams, VirtualCamera* vCam) {
    if (!vCam) {
        // Switching everything off for a rig that is not there would leave the match with no view.
        Log::Warning("ChangeActiveCam: the camera rig is absent; the active camera stays as it was");
        return;
    }
    if (std::find(vCams.begin(), vCams.end(), vCam) == vCams.end()) vCams.emplace_back(vCam);
    for (const Ref<VirtualCamera>& cam : vCams)
        if (VirtualCamera* c = cam.get()) c->gameObject()->SetActive(false);
    // Off then on: the rig counts as the most recently enabled one, whatever its priority ties.
    vCam->gameObject()->SetActive(true);
}
