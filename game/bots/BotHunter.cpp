/*
 * Runs the seeker's grabs and patrols as coroutines on top of the nav agent. GoToProp walks first
 * and starts GetPropRoutine on arrival, while GetPropInstant goes through a wrapper that halts the
 * patrol, grabs on the spot and may resume the round. _isGettingProp marks a grab in progress, and
 * _canGetPropInstant gates the instant kind. A real prop leaves the hand through TryThrowProp,
 * called from outside the routine, which is why the target is kept in _propToThrow.
 */
#include "game/bots/BotHunter.h"

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotEvents.h"
#include "game/bots/BotHunterAnimationEventListener.h"
#include "game/bots/NavHelper.h"
#include "game/bots/ZENavAgent.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/IProp.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/collect/CollectGameController.h"
#include "game/core/AnimatorParam.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/HunterSkinSync.h"
#include "game/ui/AudioAssistant.h"

namespace {
bool IsPlayer(IProp* prop) { return dynamic_cast<Player*>(prop) != nullptr; }
Object* AsObject(IProp* prop) { return dynamic_cast<Object*>(prop); }
}  // namespace

BotHunter* BotHunter::Build(GameObject& root, const CharacterTuning& tuning) {
    ZENavAgent* nav = ZENavAgent::Attach(root, tuning.botHunter, kHeight);

    GameObject* body = GameObject::Create("Model", root.transform());
    auto* skins = body->AddComponent<HunterSkinManager>();
    GameObject* center = GameObject::Create("Center", root.transform());
    center->transform()->SetLocalPosition(Vec3(0.f, 1.3f, 0.f));

    auto* hunter = root.AddComponent<BotHunter>();
    auto* listener = body->AddComponent<BotHunterAnimationEventListener>();
    listener->botHunter = hunter;
    GameObject* killCam = GameObject::Create("KillCam", root.transform());
    killCam->transform()->SetLocalPosition(Vec3(0.9f, 2.2f, 2.2f));
    auto* rig = killCam->AddComponent<VirtualCamera>();
    rig->aimMode = CameraAimMode::HardLookAt;
    rig->priority = 20;

    hunter->model = body->transform();
    hunter->center = center->transform();
    hunter->zeAgent = nav;
    hunter->skinManager = skins;
    hunter->killCam = rig;
    skins->SetSkin(HunterSkin::Default);
    // The seeker wears the hunter outfit the player equipped.
    body->AddComponent<HunterSkinSync>()->skinManager = skins;
    return hunter;
}

void BotHunter::Start() {
    if (killCam) {
        if (skinManager) killCam->SetLookAt(skinManager->CurrentSkin().propContainer.get());
        // Build leaves the rig switched on; from here it stays off until ShowKillCam hands it to a
        // controller.
        killCam->gameObject()->SetActive(false);
    }
}

void BotHunter::Update() {
    if (!zeAgent || !zeAgent->agent || !skinManager) return;
    Animator* animator = skinManager->CurrentSkin().animator.get();
    if (!animator) return;
    // On an off-mesh link the run value is fixed at 1 whatever the agent's speed.
    const float run = zeAgent->agent->isOnOffMeshLink() ? 1.f : zeAgent->Speed();
    animator->SetFloat(AnimatorParam::Run, run, kRunDamping, Time::deltaTime());
}

void BotHunter::Trigger(int32_t id) const {
    if (skinManager && skinManager->CurrentSkin().animator)
        skinManager->CurrentSkin().animator->SetTrigger(id);
}

void BotHunter::GoToProp(IProp* prop, bool enableKillCam) {
    _isGettingProp = true;
    NavWorld* world = NavWorld::Get();
    std::optional<NavMeshHit> hit;
    if (prop && prop->Trans() && world && world->navMesh()) {
        const Vec3 p = prop->Trans()->position();
        // Samples at the hunter's own height, so a prop at (3, 1.2, 4) is looked for around (3, 0,
        // 4) when the hunter stands at 0.
        hit = world->navMesh()->SamplePosition(Vec3(p.x, transform()->position().y, p.z), kNavSearchRadius,
                                               kNavAreaMask);
    }
    if (!hit || !zeAgent || !zeAgent->agent) {
        // Out of the mesh's reach: skip it rather than keep the search waiting for ever.
        ++_skippedTargets;
        _isGettingProp = false;
        return;
    }
    zeAgent->SetAgentEnable(true);
    // Drops the callback of an earlier order, which would otherwise grab the old target at the new
    // destination.
    zeAgent->OnDestinationReach.RemoveAll();
    if (!zeAgent->agent->SetDestination(hit->position)) {
        ++_skippedTargets;
        _isGettingProp = false;
        return;
    }
    // The raw interface pointer cannot tell whether its object still exists; this reference
    // empties when the object is destroyed during the walk.
    Ref<Object> alive(AsObject(prop));
    // Arrival is raised on every frame spent at the destination, so a one-shot listener keeps the
    // grab from starting again.
    zeAgent->OnDestinationReach.AddOnce(this, [this, prop, alive, enableKillCam] {
        if (alive)
            StartRoutine(GetPropRoutine(prop, enableKillCam));
        else
            _isGettingProp = false;
    });
}

// Takes about 3 s for a hider (0.5 to take, 1 to show, 1.5 to eat) and 4 s for a real prop, whose
// throw waits 2.5 s.
Routine BotHunter::GetPropRoutine(IProp* prop, bool enableKillCam) {
    Ref<Object> alive(AsObject(prop));
    const Vec3 to = prop->Trans()->position() - transform()->position();
    if (model) {
        const Vec3 euler = model->eulerAngles();
        // Yaw is measured from +z towards +x: a target at (1, 0, 1) from the hunter gives 45
        // degrees, one at (1, 0, 0) gives 90. Pitch and roll are kept.
        const float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        Tweens::Rotate(model.get(), Vec3(euler.x, yaw, euler.z), kTurnSeconds);
    }
    Trigger(AnimatorParam::Take);
    co_await Wait(0.15f);
    AudioAssistant::Shot(TypeSound::HunterTakeItem);
    co_await Wait(0.35f);
    // Half a second has passed since the order, so the target may be gone; the flag must be
    // cleared on this exit too.
    if (!alive) {
        _isGettingProp = false;
        co_return;
    }
    if (enableKillCam) ShowKillCam();
    prop->StopMoving();
    // Dispatched before the reparenting below, so listeners still find the prop under its old
    // parent.
    OnGrab.Dispatch(prop);
    if (skinManager && skinManager->CurrentSkin().propContainer) {
        prop->Trans()->SetParent(skinManager->CurrentSkin().propContainer.get());
        prop->Trans()->SetLocalPositionAndRotation(Vec3(0.f), Quaternion::identity);
    }
    // Without the kill camera the pause is split in two, 0.5 s here and 0.5 s after the reveal, so
    // both variants last 1 s.
    if (!enableKillCam) co_await Wait(0.5f);
    // Decided once, before Reveal, so the later branch cannot change with the disguise. A
    // destroyed target counts as no hider.
    const bool hider = alive && prop->IsFakeProp();
    if (hider) {
        prop->Reveal();
        if (auto* ev = BotEvents::Instance())
            ev->OnBotFoundHider.Dispatch(prop->GetCharacterName() ? prop->GetCharacterName()->Name() : "");
    }
    co_await Wait(enableKillCam ? 1.f : 0.5f);
    if (hider) {
        Trigger(AnimatorParam::Eat);
        AudioAssistant::Shot(TypeSound::HunterEat);
        co_await Wait(0.3f);
        if (alive) prop->BloodSplat();
        co_await Wait(0.5f);
        if (alive) prop->Trans()->gameObject()->SetActive(false);
        co_await Wait(0.7f);
    } else {
        // Must be stored before the trigger: the throw clip's event calls TryThrowProp while this
        // routine waits.
        _propToThrow = prop;
        _propToThrowObject = alive;
        Trigger(AnimatorParam::Throw);
        co_await Wait(2.5f);
    }
    // Undoes the turn towards the target, lining the model up with the root again.
    if (model) Tweens::LocalRotate(model.get(), Vec3(0.f), kTurnSeconds);
    _isGettingProp = false;
}

void BotHunter::ShowKillCam() {
    // The controller of the mode being played owns the rigs and the camera.
    auto gm = LiveSingleton<GameManager>();
    if (gm && gm->currentGameMode == GameMode::Collect) {
        if (auto controller = CollectGameController::Instance()) {
            controller->ChangeActiveCam(killCam.get());
            if (controller->cameraController) controller->cameraController->SetCamCullingMask(true);
        }
        return;
    }
    if (auto controller = GameController::Instance()) {
        controller->ChangeActiveCam(killCam.get());
        if (controller->cameraController) controller->cameraController->SetCamCullingMask(true);
    }
}

void BotHunter::TryThrowProp() {
    if (!_propToThrow || !_propToThrowObject) return;
    AudioAssistant::Shot(TypeSound::HunterThrowItem);
    // Taken out of the hand first, so the prop no longer follows the hunter's animation.
    _propToThrow->Trans()->SetParent(transform()->parent());
    // Backwards and slightly up in the model's own space, 0.2 up for each 1 back.
    const Vec3 direction = model ? model->TransformDirection(Vec3(0.f, 0.2f, -1.f)) : Vec3(0.f, 0.2f, -1.f);
    _propToThrow->Throw(direction);
}

void BotHunter::Disappointed() { Trigger(AnimatorParam::Disappointed); }

void BotHunter::StartPatrol(std::vector<Vec3> positions) {
    // A call during a running patrol is ignored, its new points included.
    if (_patrolRoutine.IsRunning()) return;
    _patrolRoutine = StartRoutine(PatrolRoutine(std::move(positions)));
}

void BotHunter::StopPatrol() {
    if (!_patrolRoutine.IsRunning()) return;
    StopRoutine(_patrolRoutine);
    _patrolRoutine = {};
    // Passing the own transform as the target halts the agent where it stands.
    if (zeAgent) zeAgent->SetDestination(transform());
    _canGetPropInstant = false;
}

Routine BotHunter::PatrolRoutine(std::vector<Vec3> positions) {
    _canGetPropInstant = true;
    _patrolPoints = std::move(positions);
    GoToPatrolPoint();
    while (true) {
        co_await NextFrame();
        if (!NavHelper::IsDestinationReached(zeAgent ? zeAgent->agent.get() : nullptr)) continue;
        co_await Wait(0.5f);
        // Wraps to the start: with three points, index 2 becomes 3 and then 0.
        ++_currentPatrolIndex;
        if (_currentPatrolIndex >= static_cast<int>(_patrolPoints.size())) _currentPatrolIndex = 0;
        GoToPatrolPoint();
    }
}

void BotHunter::GoToPatrolPoint() {
    if (_patrolPoints.empty() || !zeAgent || !zeAgent->agent) return;
    // The index survives a stopped patrol, so a restart resumes at the same point; an index of 4
    // left from a longer list becomes 2 with three points.
    _currentPatrolIndex = Mathf::Clamp(_currentPatrolIndex, 0, static_cast<int>(_patrolPoints.size()) - 1);
    NavWorld* world = NavWorld::Get();
    if (!world || !world->navMesh()) return;
    if (auto hit = world->navMesh()->SamplePosition(_patrolPoints[static_cast<size_t>(_currentPatrolIndex)],
                                                    kNavSearchRadius, kNavAreaMask)) {
        zeAgent->SetAgentEnable(true);
        zeAgent->agent->SetDestination(hit->position);
    }
}

void BotHunter::GetPropInstant(IProp* prop) {
    if (_isGettingProp || !_canGetPropInstant || !prop) return;
    if (IsPlayer(prop)) prop->StopMoving();
    StartRoutine(GetPropInstantRoutine(prop));
}

Routine BotHunter::GetPropInstantRoutine(IProp* prop) {
    _isGettingProp = true;
    // Must precede the grab, or the patrol would walk the hunter on. It also clears
    // _canGetPropInstant, which PatrolRoutine sets again.
    StopPatrol();
    const bool player = IsPlayer(prop);
    co_await GetPropRoutine(prop, player);
    // After catching the player the patrol does not resume.
    if (player) co_return;
    co_await Wait(0.5f);
    StartPatrol(_patrolPoints);
}
