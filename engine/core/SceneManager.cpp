/*
 * Keeps the table of scene builders and the loaded scenes, and swaps one scene for another. A
 * request either goes straight to Activate or waits in _pending, which AdvanceLoads works through
 * from the front. Activate destroys the old scenes' objects, makes a new Scene and runs its
 * builder inside an engine construction block. The persistent scene is held outside _scenes, so a
 * load passes its objects by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (_done)
        callback(*this);
    else
        _completed.push_back(std::move(callback));
}

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Objects made before any load live in an untitled scene, replaced by the first load.
    _scenes.push_back(std::make_unique<Scene>("Untitled", -1));
    _active = _scenes.back().get();
}

// Defined here because the header only forward-declares Scene, and destroying the unique_ptr
// members needs the complete type.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    auto& self = Get();
    auto it = std::find_if(self._entries.begin(), self._entries.end(),
                           [&](const Entry& e) { return e.buildIndex == buildIndex; });
    if (it != self._entries.end())
        *it = Entry{buildIndex, std::move(name), std::move(builder)};
    else
        self._entries.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) { return Get().Find(buildIndex) != nullptr; }

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (const auto& e : _entries)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& self = Get();
    if (!self.Find(buildIndex)) {
        Log::Error("LoadScene: no scene is registered with build index " + std::to_string(buildIndex));
        return;
    }
    if (Engine::Get().inStep()) {
        // Called from a hook of an object the load would destroy: finish it in the next
        // early phase instead, outside every component callback.
        auto op = std::make_shared<AsyncOperation>();
        op->_buildIndex = buildIndex;
        // Starting at 0.9 skips the climb, and the front position puts this ahead of queued async
        // loads, so the next AdvanceLoads can activate it.
        op->_progress = 0.9f;
        self._pending.insert(self._pending.begin(), op);
        return;
    }
    self.Activate(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& self = Get();
    if (!self.Find(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene is registered with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    self._pending.push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    // Loads finish in request order; at most one activates per frame.
    for (size_t i = 0; i < _pending.size(); ++i) {
        auto op = _pending[i];
        // At 0.3 per call the progress reads 0.3, 0.6, 0.9 after three calls, and activation comes
        // on the fourth at the earliest. The tolerance absorbs float rounding.
        if (op->_progress < 0.9f - 1e-6f) {
            op->_progress = std::min(0.9f, op->_progress + kProgressPerFrame);
            continue;
        }
        // A held-back request at the front blocks the ones behind it, though those still climb to
        // 0.9.
        if (i != 0 || !op->_allowActivation) continue;
        _pending.erase(_pending.begin());
        --i;
        Activate(op->_buildIndex);
        op->_progress = 1.f;
        op->_done = true;
        // Done is already set and the list is moved out, so a callback that calls OnCompleted gets
        // its new callback run at once instead of growing the list being iterated.
        auto callbacks = std::move(op->_completed);
        for (auto& callback : callbacks) callback(*op);
        break;
    }
}

void SceneManager::Activate(int buildIndex) {
    const Entry* entry = Find(buildIndex);
    assert(entry);
    Engine& engine = Engine::Get();
    for (auto& scene : _scenes) {
        // Objects go first, while the Scene they point to still exists; the clear() below then
        // invalidates pointers to the old scenes.
        engine.DestroySceneObjects(scene.get());
        scene->_loaded = false;
    }
    _scenes.clear();
    _scenes.push_back(std::make_unique<Scene>(entry->name, entry->buildIndex));
    _active = _scenes.back().get();
    // Register may replace this entry or reallocate the vector, so the copy keeps the running
    // function alive and entry is not used afterwards.
    Builder builder = entry->builder;  // the builder may register scenes
    engine.BeginConstruction();
    try {
        builder(*_active);
    } catch (...) {
        engine.EndConstruction();
        throw;
    }
    engine.EndConstruction();
}

Scene* SceneManager::GetActiveScene() { return Get()._active; }

// The persistent scene is not searched; -1 matches the untitled scene until the first load.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : Get()._scenes)
        if (scene->buildIndex() == buildIndex) return scene.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& scene : Get()._scenes) out.push_back(scene.get());
    out.push_back(Get()._persistent.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    Scene* persistent = Get()._persistent.get();
    // Walks the whole tree from its root with an explicit stack, so that parents and children end
    // up in the same scene.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->_scene = persistent;
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

void SceneManager::UnloadAll() {
    Engine& engine = Engine::Get();
    // Waiting loads are dropped without running their callbacks.
    _pending.clear();
    for (auto& scene : _scenes) engine.DestroySceneObjects(scene.get());
    engine.DestroySceneObjects(_persistent.get());
}
