#pragma once
// The rule by which a match shows one camera rig at a time. Each match controller keeps the
// list of every rig it was ever asked to show (`vCams`, emptied at each match start) and calls
//   void GameController::ChangeActiveCam(VirtualCamera* vCam) { ActiveCamRule::ChangeActiveCam(vCams, vCam);
//   }
// A rig never passed in is never switched off by the rule.
#include <vector>

#include "engine/core/Ref.h"

class VirtualCamera;

class ActiveCamRule {
public:
    // Appends `vCam` to `vCams` unless it is there, switches off the object of every rig in the
    // list (destroyed ones are skipped), then switches on the object of `vCam`. An absent `vCam`
    // changes nothing (a warning names the caller's mistake).
    static void ChangeActiveCam(std::vector<Ref<VirtualCamera>>& vCams, VirtualCamera* vCam);
};
