/*
 * Assembles a bot hider and moves it over the navigation mesh. GoHide and the running routine pick
 * a region, take a point of the mesh near it and hand that to the agent; Update then turns the
 * agent's speed into OnStartMove and OnStopMove. Update does nothing while the agent is off, so
 * code that switches it off has to report the stop itself or drop it on purpose.
 */
#include "game/bots/BotHider.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/bots/NavHelper.h"
#include "game/bots/ZENavAgent.h"
#include "game/characters/BotPropToggle.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterTuning.h"
#include "game/core/AnimatorParam.h"
#include "game/core/ConfigManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/RegionConfig.h"
#include "game/match/HideRegion.h"
#include "game/progression/RandomSkin.h"
#include "game/progression/SkinManager.h"
#include "game/ui/AudioAssistant.h"

// Person and PropRoot are siblings under the root, so either can be shown without the other. The
// root owns the parts, and the returned pointer is just a view of its component.
BotHider* BotHider::Build(GameObject& root, const CharacterTuning& tuning) {
    ZENavAgent* nav = ZENavAgent::Attach(root, tuning.botHider, kHeight);

    GameObject* person = GameObject::Create("Person", root.transform());
    auto* skins = person->AddComponent<SkinManager>();
    GameObject* propRoot = GameObject::Create("PropRoot", root.transform());
    // The bot starts out as a person, so the prop's holder is off.
    propRoot->SetActive(false);

    auto* bot = root.AddComponent<BotHider>();
    auto* toggle = root.AddComponent<BotPropToggle>();
    toggle->bot = bot;
    toggle->model = person;
    toggle->objRoot = propRoot;
    toggle->poofFx.preset = "poof";
    auto* outline = root.AddComponent<OutlineHighlight>();
    toggle->propHighlightEffect = outline;

    GameObject* tag = GameObject::Create("NameTag", root.transform());
    tag->transform()->SetLocalPosition(Vec3(0.f, CharacterName::kHeight, 0.f));
    auto* name = tag->AddComponent<CharacterName>();
    name->nameText = GameObject::Create("Text", tag->transform());

    bot->skinManager = skins;
    bot->zeAgent = nav;
    bot->propToggle = toggle;
    bot->characterName = name;
    bot->highlightEffect = outline;
    bot->bloodSplat = {"blood_splat", root.transform(), Vec3(0.f, 1.f, 0.f)};
    person->AddComponent<RandomSkin>()->skinManager = skins;
    return bot;
}

Transform* BotHider::ModelTrans() const { return skinManager ? skinManager->transform() : nullptr; }
bool BotHider::IsSus() const { return propToggle && propToggle->CheckSus(); }
// This tells the shape, not the speed: a hider counts as moving until it is a prop, even when it
// stands still. `_isMoving` follows the speed.
bool BotHider::IsMoving() const { return !propToggle || !propToggle->IsProp(); }

void BotHider::Start() {
    // The upper bound is exclusive, giving 1 to 99. Differing priorities let one bot give way when
    // two meet.
    if (zeAgent && zeAgent->agent) zeAgent->agent->avoidancePriority = Random::Range(1, 100);
}

void BotHider::Update() {
    // With the agent off, `_isMoving` keeps its last value, and Hide relies on that to know
    // whether a stop is still unreported.
    if (!zeAgent || !zeAgent->agent || !zeAgent->agent->enabled()) return;
    const float speed = zeAgent->Speed();
    if (skinManager && skinManager->CurrentSkin().animator)
        skinManager->CurrentSkin().animator->SetFloat(AnimatorParam::Run, speed);
    const bool onLink = zeAgent->agent->isOnOffMeshLink();
    // The flag makes Jump fire once per link, not in each frame spent on it.
    if (onLink && !_isJumping) {
        Jump();
        _isJumping = true;
    } else if (!onLink && _isJumping) {
        _isJumping = false;
    }
    const bool moving = speed > kMoveSpeedThreshold;
    // Changes are held back during a jump, so slowing down on a link is not reported as standing.
    // If the difference remains after landing, it is reported then.
    if (moving != _isMoving && !_isJumping) {
        _isMoving = moving;
        if (moving)
            OnStartMove.Dispatch();
        else
            OnStopMove.Dispatch();
    }
}

void BotHider::Jump() {
    if (!skinManager) return;
    Animator* animator = skinManager->CurrentSkin().animator.get();
    if (!animator) return;
    // A trigger stays set until the animator uses it up; a leftover JumpEnd could cut the new jump
    // short.
    animator->ResetTrigger(AnimatorParam::JumpStart);
    animator->ResetTrigger(AnimatorParam::JumpEnd);
    animator->SetTrigger(AnimatorParam::JumpStart);
    // The animator may be destroyed before the delay is over, so the call keeps a guarded
    // reference and tests it.
    Ref<Animator> ref(animator);
    Tweens::DelayedCall(
        kJumpEndSeconds,
        [ref] {
            if (ref) ref->SetTrigger(AnimatorParam::JumpEnd);
        },
        /*ignoreTimeScale=*/true);
}

void BotHider::Reveal() {
    if (propToggle) propToggle->ToggleProp(false, false);
    if (highlightEffect) highlightEffect->SetSeeThrough(OutlineSeeThrough::Never);
    if (characterName) characterName->SetActive(false);
    // From here on MatchRunner counts this bot as caught.
    _isAlive = false;
    if (skinManager && skinManager->CurrentSkin().animator)
        skinManager->CurrentSkin().animator->SetTrigger(AnimatorParam::GetCaught);
    AudioAssistant::ScreamSound(skinManager ? skinManager->CurrentSkin().isMale : true);
}

// The routine has to stop before the agent is switched off, since its next destination would
// switch the agent on again. `_isMoving` is cleared without a dispatch, so a Hide that follows
// reports no stop either.
void BotHider::StopMoving() {
    StopRunning();
    if (zeAgent) zeAgent->SetAgentEnable(false);
    _isMoving = false;
}

void BotHider::StopRunning() {
    StopRoutine(_runningRoutine);
    _runningRoutine = {};
}

void BotHider::Hide() {
    if (zeAgent) zeAgent->SetAgentEnable(false);
    if (propToggle) propToggle->SetOutline(true);
    // A bot stopped on its way hides where it stands, as its prop: with the agent off no stop
    // would be reported any more, and a person left standing would give the game away.
    if (_isMoving && !_isJumping) {
        // Cleared before the dispatch, so a listener that calls Hide again does not cause a second
        // report.
        _isMoving = false;
        OnStopMove.Dispatch();
    }
}

// With a rate of 0.7, r = 0.65 gives the fitting regions and r = 0.7 the others. If one list is
// empty the other is returned whatever r is; with no regions the result is empty. A region without
// a config counts as not fitting.
std::vector<HideRegion*> BotHider::ChooseRegions(const std::vector<HideRegion*>& hideRegions,
                                                 const PropConfig* prop, float r, float hideSuccessRate) {
    std::vector<HideRegion*> fitting, others;
    for (HideRegion* region : hideRegions) {
        if (!region) continue;
        const bool fits = region->GetRegionConfig() && region->GetRegionConfig()->Fits(prop);
        (fits ? fitting : others).push_back(region);
    }
    if (fitting.empty()) return others;
    if (others.empty()) return fitting;
    return r < hideSuccessRate ? fitting : others;
}

Vec3 BotHider::RandomPointInBounds(const Aabb& bounds) {
    // Three separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified in C++, and the same seed could give another point.
    const float x = Random::Range(bounds.min.x, bounds.max.x);
    const float y = Random::Range(bounds.min.y, bounds.max.y);
    const float z = Random::Range(bounds.min.z, bounds.max.z);
    return Vec3(x, y, z);
}

// A random point in the box may hang in the air, so it is moved to the mesh within
// kNavSearchRadius. The result can therefore lie a little outside the region.
std::optional<Vec3> BotHider::PointIn(const HideRegion* region) const {
    if (!region || !region->Col()) return std::nullopt;
    const Vec3 point = RandomPointInBounds(region->Col()->bounds());
    NavWorld* world = NavWorld::Get();
    if (!world || !world->navMesh()) return std::nullopt;
    auto hit = world->navMesh()->SamplePosition(point, kNavSearchRadius, kNavAreaMask);
    if (!hit) return std::nullopt;
    return hit->position;
}

void BotHider::GoHide(const std::vector<HideRegion*>& hideRegions, bool instant) {
    const float r = Random::value();
    auto config = LiveSingleton<ConfigManager>();
    // Without a config the rate is 0, and since r < 0 never holds, the bot takes a region that
    // does not fit if there is one.
    const float rate = config ? config->gameCfg.botConfig.hideSuccessRate : 0.f;
    std::vector<HideRegion*> choice =
        ChooseRegions(hideRegions, propToggle ? propToggle->GetPropConfig() : nullptr, r, rate);
    if (choice.empty()) {
        Hide();
        return;
    }
    HideRegion* region = choice[static_cast<size_t>(Random::Range(0, static_cast<int>(choice.size())))];
    std::optional<Vec3> point = PointIn(region);
    if (!point) {
        Hide();
    } else if (instant) {
        // The agent goes off first so that it does not steer against the jump to the new position.
        // Update is then silent, so the stop is reported here.
        if (zeAgent) zeAgent->SetAgentEnable(false);
        transform()->SetPosition(*point);
        OnStopMove.Dispatch();
    } else {
        SetDestination(*point);
    }
}

void BotHider::GoToRandomRegion(const std::vector<HideRegion*>& hideRegions) {
    if (hideRegions.empty()) return;
    HideRegion* region =
        hideRegions[static_cast<size_t>(Random::Range(0, static_cast<int>(hideRegions.size())))];
    // If no point is found, the bot keeps its earlier destination.
    if (std::optional<Vec3> point = PointIn(region)) SetDestination(*point);
}

void BotHider::SetDestination(const Vec3& position) {
    if (!zeAgent || !zeAgent->agent) return;
    // Hide and StopMoving leave the agent off, so it is switched on before it is given a path.
    zeAgent->SetAgentEnable(true);
    zeAgent->agent->SetDestination(position);
}

void BotHider::StartRunning(const std::vector<HideRegion*>& hideRegions) {
    // A second call while running is ignored, along with its list.
    if (_runningRoutine.IsRunning()) return;
    _runningRoutine = StartRoutine(RunRoutine(hideRegions));
}

// The list is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait. The regions themselves are not owned and must outlast the run.
Routine BotHider::RunRoutine(std::vector<HideRegion*> hideRegions) {
    while (true) {
        GoToRandomRegion(hideRegions);
        // This frame lets the agent take up the new destination before arrival is tested. It also
        // keeps the loop from spinning when no region could be chosen.
        co_await NextFrame();
        while (!NavHelper::IsDestinationReached(zeAgent ? zeAgent->agent.get() : nullptr))
            co_await NextFrame();
        co_await Wait(Random::Range(1.f, 2.f));
    }
}
