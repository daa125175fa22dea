/*
 * Steps frames and drives components from Awake to OnDestroy. Step updates Time, then alternates
 * system phases with the component lists for fixed, normal and late updates, and carries out
 * queued destruction near the end. RefreshComponent is where enable and active changes meet: it
 * compares the wanted state with _live, subscribes or unsubscribes the component and runs its
 * hooks. Objects and subscribed components store their own position in the engine's vectors, so a
 * removal leaves a null there and the vectors are compacted late in the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

// Sections: construction · the frame · lifecycle of components · destruction · notifications

namespace {
Engine* g_current = nullptr;
int g_generation = 0;

// A failing hook is logged and the frame goes on, as a component engine does.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of '" + c->name() + "' threw: " + e.what());
    }
}
}  // namespace

// --- construction ---------------------------------------------------------------------

Engine::Engine(Config config) : _config(config) {
    assert(!g_current && "only one Engine may exist at a time");
    g_current = this;
    ++g_generation;
    // Time's state outlives an engine, so it is reset here; otherwise a second engine in the
    // process would inherit the frame count and clocks of the first.
    Time::state() = Time::State{};
    Time::state().fixedDeltaTime = config.fixedDeltaTime;
    AddDefaultSystems();
}

void Engine::AddDefaultSystems() {
    // Routines and tweens are part of every frame (phases 4 and 5), headless or not.
    AddSystem(std::make_unique<RoutineScheduler>());
    AddSystem(std::make_unique<TweenManager>());
}

Engine::~Engine() {
    _quitting = true;
    _scenes.UnloadAll();
    _objects.clear();
    // Systems go last, newest first: objects being destroyed still talk to them.
    while (!_systems.empty()) _systems.pop_back();
    _systemsByType.clear();
    EngineScoped::ResetAll();  // after the systems: the renderer and the UI read these to the end
    g_current = nullptr;
}

Engine& Engine::Get() {
    assert(g_current && "no Engine exists: create one first (tests: use the engine fixture)");
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }
int Engine::generation() { return g_generation; }

// --- the frame --------------------------------------------------------------------------

void Engine::Step(float realDelta) {
    _inStep = true;
    auto& t = Time::state();
    t.frameCount += 1;
    t.unscaledDeltaTime = realDelta;
    t.realtime += realDelta;
    t.unscaledTime = t.realtime;
    // The cap comes before the scale, and only game time has it. With the default cap of 1/3 s, a
    // 1 s hitch at timeScale 2 moves game time by about 0.67 s, while unscaledDeltaTime stays 1.
    t.deltaTime = std::min(realDelta, _config.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    for (auto& s : _systems) s->EarlyUpdate();        // 1. input, asset completions
    _scenes.AdvanceLoads();                           //    scene loads
    RunFixedSteps();                                  // 2.
    RunStarts();                                      // 3.
    RunCallbacks(UpdateList::Update);                 //    Update
    for (auto& s : _systems) s->AfterUpdate();        // 4. routines
    for (auto& s : _systems) s->AdvanceAnimations();  // 5. tweens
    RunCallbacks(UpdateList::LateUpdate);             // 6. LateUpdate
    for (auto& s : _systems) s->LateUpdate();         //    cameras, UI layout
    for (auto& s : _systems) s->Render();             // 7.
    // Objects queued for destruction during the frame keep their memory until here, so pointers to
    // them last through LateUpdate and rendering.
    ProcessDestroyQueue();                            // 8.
    CompactObjects();
    for (auto& s : _systems) s->EndOfFrame();
    _inStep = false;
}

void Engine::RunFixedSteps() {
    auto& t = Time::state();
    _fixedAccumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // Runs as many whole steps as the game time gathered allows and keeps the rest: with a 0.02
    // step, 0.05 s gives two steps and carries 0.01 over. The small tolerance lets a sum that
    // rounding left just short still count as a step. At timeScale 0 nothing is added, so no new
    // steps fall due.
    while (_fixedAccumulator + 1e-7 >= step) {
        _fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        RunCallbacks(UpdateList::FixedUpdate);
        for (auto& s : _systems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
}

void Engine::RunStarts() {
    // Starts queued by other Starts run in the same frame, before any Update.
    while (!_startQueue.empty()) {
        // The queue is moved out first because a Start may create components, which appends to
        // _startQueue while this batch is being walked.
        auto batch = std::move(_startQueue);
        _startQueue.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->_startQueued = false;
            if (c->_started || !c->_live) continue;  // a disabled one is queued again on enable
            // Set before the hook, so a Start that throws a standard exception is not retried and
            // the component still gets its updates.
            c->_started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void Engine::RunCallbacks(UpdateList list) {
    auto& entries = _lists[IndexOf(list)];
    const size_t count = entries.size();  // components subscribed during the walk wait a frame
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, since a hook may subscribe components and make the vector
        // reallocate. One unsubscribed during the walk reads as null here. A component whose Start
        // has not run is passed over, which matters for FixedUpdate, as that runs before the Start
        // phase.
        Component* c = entries[i];
        if (!c || !c->_started || !c->_live) continue;
        switch (list) {
            case UpdateList::Update:
                Guarded(c, "Update", [c] { c->Update(); });
                break;
            case UpdateList::LateUpdate:
                Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            case UpdateList::FixedUpdate:
                Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
        }
    }
}

// --- lifecycle of components ------------------------------------------------------------

void Engine::Register(GameObject* object, std::unique_ptr<GameObject> owned) {
    // The index is the slot about to be filled. DestroyGameObjectTree finds the owning pointer
    // through it, so it must match the position in _objects at all times.
    object->_registryIndex = static_cast<int32_t>(_objects.size());
    _objects.push_back(std::move(owned));
}

void Engine::OnComponentAdded(Component* component) { RefreshComponent(component); }

void Engine::EndConstruction() {
    assert(_constructionDepth > 0);
    if (--_constructionDepth > 0) return;
    // Only the outermost scope gets here. The list is moved out because an Awake run below may
    // open a construction scope of its own and add to it.
    auto pending = std::move(_pendingActivation);
    _pendingActivation.clear();
    for (auto& ref : pending)
        if (Component* c = ref.get()) RefreshComponent(c);
}

void Engine::RefreshComponent(Component* c) {
    if (!c->IsBehaviour()) return;
    if (_constructionDepth > 0) {
        // A component may be queued twice in one scope; the second refresh finds _awoken and _live
        // already set and does not repeat the hooks.
        _pendingActivation.emplace_back(c);
        return;
    }
    GameObject* go = c->_gameObject;
    // Awake needs an active object but not an enabled component, so a disabled one is awoken too.
    // The flag is set before the hook so that a refresh from inside Awake cannot run it again.
    if (go->activeInHierarchy() && !c->_awoken) {
        c->_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!c->IsAlive()) return;
    }
    // Worked out after Awake, so an Awake that disables its own component prevents OnEnable.
    const bool shouldLive = go->activeInHierarchy() && c->_enabled && c->_awoken;
    if (shouldLive && !c->_live) {
        // Set before OnEnable: if that hook disables the component, the nested refresh sees it as
        // live and runs OnDisable.
        c->_live = true;
        Subscribe(c);
        // The queued flag keeps a component that is switched off and on before its first Start
        // from entering the queue twice.
        if (!c->_started && !c->_startQueued) {
            c->_startQueued = true;
            _startQueue.emplace_back(c);
        }
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!shouldLive && c->_live) {
        c->_live = false;
        Unsubscribe(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Depends on the object, not on _enabled: merely disabling a component leaves its routines
    // running. Systems may be told about components that were never live.
    if (!go->activeInHierarchy()) NotifyStopping(c);
}

void Engine::Subscribe(Component* c) {
    for (UpdateList each : kUpdateLists) {
        const size_t list = IndexOf(each);
        // Takes only the lists whose hook the class overrides, and skips one the component already
        // has a slot in, so it is never called twice per pass.
        if (!(c->_callbacks & FlagOf(each)) || c->_slots[list] >= 0) continue;
        c->_slots[list] = static_cast<int32_t>(_lists[list].size());
        _lists[list].push_back(c);
    }
}

void Engine::Unsubscribe(Component* c) {
    for (size_t list = 0; list < kUpdateListCount; ++list) {
        if (c->_slots[list] < 0) continue;
        // Nulled rather than erased, so that a walk in progress keeps its place and the slots
        // stored in other components stay right.
        _lists[list][static_cast<size_t>(c->_slots[list])] = nullptr;
        c->_slots[list] = -1;
        _listHoles[list] = true;
    }
}

void Engine::NotifyStopping(Component* c) {
    for (auto& s : _systems) s->OnComponentStopping(c);
}

// --- destruction ------------------------------------------------------------------------

void Engine::ScheduleDestroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<Transform*> stack{go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // Only an immediate request marks the subtree as pending, which hides it from the Find
            // functions at once. With a delay it stays findable until it is due.
            if (delay <= 0.f) t->gameObject()->_pendingDestroy = true;
            for (Transform* child : t->children()) stack.push_back(child);
        }
    }
    // Delays count in game time: 3 s asked at time 12 falls due in the first frame whose time
    // reaches 15. An entry with no delay gets 0, which is already past.
    _destroyQueue.push_back({Ref<Object>(object), delay > 0.f ? Time::timeAsDouble() + delay : 0.0});
}

void Engine::ProcessDestroyQueue() {
    // OnDestroy hooks may ask for more destruction; those run in this frame too.
    for (int round = 0; round < 16 && !_destroyQueue.empty(); ++round) {
        std::vector<PendingDestroy> due, later;
        for (auto& entry : _destroyQueue) {
            if (!entry.object) continue;
            (entry.atTime <= Time::timeAsDouble() ? due : later).push_back(entry);
        }
        // Put back before any hook runs, so new requests land in the live queue and are picked up
        // by the next round.
        _destroyQueue = std::move(later);
        if (due.empty()) break;
        // The reference is resolved again for each entry, because an earlier one may have taken
        // this object with it, as when a parent and its child are both due.
        for (auto& entry : due)
            if (Object* o = entry.object.get()) DestroyNow(o);
    }
    for (size_t list = 0; list < kUpdateListCount; ++list) {
        if (!_listHoles[list]) continue;
        auto& entries = _lists[list];
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
        // Closing the holes moves entries down, so each stored slot is rewritten; a stale one
        // would make Unsubscribe null another component.
        for (size_t i = 0; i < entries.size(); ++i) entries[i]->_slots[list] = static_cast<int32_t>(i);
        _listHoles[list] = false;
    }
}

void Engine::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectTree(go, true);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c);
}

void Engine::DestroyComponent(Component* c) {
    if (!c->IsBehaviour()) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy '" + c->name() +
                   "' instead");
        return;
    }
    // Systems are told first, while the component is still whole, and before its own hooks run.
    NotifyStopping(c);
    if (c->_live) {
        c->_live = false;
        Unsubscribe(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // OnDestroy pairs with Awake: a component whose object was never active gets neither.
    if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->MarkDestroyed();
    auto& list = c->_gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyGameObjectTree(GameObject* root, bool detach) {
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(t->gameObject());
        const auto& children = t->children();
        // Pushed in reverse so the stack yields children in their own order, parents first: a root
        // with A and B gives root, A, A's children, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : tree) {
        go->_pendingDestroy = true;
        // Indexed, with the size read again each time, because OnDisable may add components to
        // this object.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            NotifyStopping(c);
            if (c->_live) {
                c->_live = false;
                Unsubscribe(c);
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // A second pass, so the whole tree has been through OnDisable before the first OnDestroy, and
    // those hooks can still reach the other objects in it.
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            if (c->IsBehaviour() && c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    // Everything reads as absent before any memory goes.
    for (GameObject* go : tree) {
        for (auto& c : go->_components) c->MarkDestroyed();
        go->MarkDestroyed();
    }
    // Only the root can have a parent that survives, so it alone has to leave a child list.
    if (detach) root->transform()->DetachFromParent();
    for (GameObject* go : tree) {
        go->transform()->_parent = nullptr;
        go->transform()->_children.clear();
        auto& slot = _objects[static_cast<size_t>(go->_registryIndex)];
        _objectsHaveHoles = true;
        // Frees the object but keeps the slot, so the registry indices of the others hold until
        // CompactObjects.
        slot.reset();
    }
}

void Engine::DestroySceneObjects(Scene* scene) {
    // Roots are gathered as references before anything is destroyed, since a hook may create
    // objects, which changes _objects, or destroy another root.
    std::vector<Ref<GameObject>> roots;
    for (auto& go : _objects)
        if (go && go->scene() == scene && !go->transform()->parent()) roots.emplace_back(go.get());
    for (auto& root : roots)
        if (GameObject* go = root.get()) DestroyGameObjectTree(go, true);
}

void Engine::CompactObjects() {
    if (!_objectsHaveHoles) return;
    _objects.erase(std::remove(_objects.begin(), _objects.end(), nullptr), _objects.end());
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_registryIndex = static_cast<int32_t>(i);
    _objectsHaveHoles = false;
}

// --- notifications ----------------------------------------------------------------------

namespace {
// Visits the live components in creation order; safe against hooks that create or destroy.
template <class F>
void ForEachComponent(const std::vector<std::unique_ptr<GameObject>>& objects, bool liveOnly, F&& f) {
    // Components created by a hook during the visit are not in this list and miss the
    // notification.
    std::vector<Ref<Component>> targets;
    for (const auto& go : objects) {
        if (!go) continue;
        for (const auto& c : go->components())
            if (c->IsBehaviour() && (liveOnly ? c->isActiveAndEnabled() : true))
                targets.emplace_back(c.get());
    }
    for (auto& ref : targets)
        if (Component* c = ref.get()) f(c);
}
}  // namespace

void Engine::NotifyFocus(bool hasFocus) {
    ForEachComponent(_objects, true, [&](Component* c) {
        Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    });
}

void Engine::NotifyPause(bool paused) {
    ForEachComponent(_objects, true, [&](Component* c) {
        Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

void Engine::NotifyQuit() {
    if (_quitting) return;
    // Set before the hooks so that isQuitting() is already true inside them; a second call returns
    // above, so they run once.
    _quitting = true;
    ForEachComponent(_objects, false,
                     [&](Component* c) { Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}
