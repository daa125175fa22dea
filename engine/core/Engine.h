#pragma once
// The runtime: owns every scene object, the scene manager and the world systems, and steps
// one frame at a time (Step). Exactly one Engine exists at a time; tests make their own.
// The frame order and the lifecycle rules are written down in engine/core/README.md.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UpdateList.h"

class Component;
class GameObject;
class Object;

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // game time per frame is capped here
};

class Engine {
public:
    using Config = EngineConfig;
    explicit Engine(Config config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();  // asserts one exists
    static bool Exists();

    // One frame: `realDelta` seconds of real time have passed since the previous one.
    void Step(float realDelta);

    SceneManager& scenes() { return _scenes; }
    bool inStep() const { return _inStep; }
    // Counts engines made in this process; process-wide flags (a singleton's "quitting") are
    // scoped to one engine so that every test starts fresh.
    static int generation();

    template <class T>
    T* AddSystem(std::unique_ptr<T> system);
    template <class T>
    T* GetSystem() const;  // nullptr when not added

    // Platform notifications, delivered to the components of active objects (quit: to all).
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool isQuitting() const { return _quitting; }
    // A request to leave the main loop (window closed, --frames reached).
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // --- objects (used by GameObject, Component, SceneManager) ---
    void Register(GameObject* object, std::unique_ptr<GameObject> owned);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    void OnComponentAdded(Component* component);
    void RefreshComponent(Component* component);  // applies the enable/active state
    void ScheduleDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void DestroySceneObjects(Scene* scene);
    // While a construction scope is open (Instantiate, scene builders) new components are
    // awoken only when the outermost scope closes, so builders can set fields first.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();

    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const;
    template <class T>
    int CountObjectsOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

private:
    void AddDefaultSystems();
    void RunFixedSteps();
    void RunStarts();
    void RunCallbacks(UpdateList list);
    void ProcessDestroyQueue();
    void CompactObjects();
    void Subscribe(Component* c);
    void Unsubscribe(Component* c);
    void DestroyGameObjectTree(GameObject* go, bool detach);
    void DestroyComponent(Component* c);
    void NotifyStopping(Component* c);

    Config _config;
    SceneManager _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null slots compacted
    bool _objectsHaveHoles = false;
    std::vector<Component*> _lists[kUpdateListCount];  // by IndexOf(UpdateList); null slots compacted
    bool _listHoles[kUpdateListCount] = {false, false, false};
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _pendingActivation;
    struct PendingDestroy {
        Ref<Object> object;
        double atTime;  // game time; 0 = this frame
    };
    std::vector<PendingDestroy> _destroyQueue;
    int _constructionDepth = 0;
    double _fixedAccumulator = 0.0;
    bool _quitting = false;
    bool _inStep = false;
    bool _quitRequested = false;
};

#include "engine/core/GameObject.h"

template <class T>
T* Engine::AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    _systemsByType[std::type_index(typeid(T))] = raw;
    _systems.push_back(std::move(system));
    return raw;
}

template <class T>
T* Engine::GetSystem() const {
    auto it = _systemsByType.find(std::type_index(typeid(T)));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* Engine::FindFirstObjectOfType(bool includeInactive) const {
    for (const auto& go : _objects) {
        if (!go || go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
int Engine::CountObjectsOfType(bool includeInactive) const {
    int n = 0;
    for (const auto& go : _objects) {
        if (!go || go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
        n += static_cast<int>(go->GetComponents<T>().size());
    }
    return n;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : _objects) {
        if (!go || go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

// Free functions in the engine's vocabulary.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindFirstObjectOfType<T>(includeInactive);
}
template <class T>
int CountObjectsOfType(bool includeInactive = false) {
    return Engine::Get().CountObjectsOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
