#pragma once
// Scenes are built by code: each build index has a registered builder that creates the
// scene's objects. Loading replaces every loaded scene except the survive-loads one.
//
// Asynchronous loads advance once per frame in the engine's early phase: progress climbs to
// 0.9 over a few frames and stands there while activation is held back; once allowed, the old
// scene's objects are destroyed, the builder runs, progress reads 1, isDone turns true and the
// completion callbacks run — all in the same early phase.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;
class GameObject;

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    // Runs once when the load is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    int _buildIndex = -1;
    float _progress = 0.f;
    bool _done = false;
    bool _allowActivation = true;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Progress gained per frame while "loading"; three frames reach 0.9.
    static constexpr float kProgressPerFrame = 0.3f;

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static void LoadScene(int buildIndex);  // at once
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene* GetActiveScene();
    static Scene* GetSceneByBuildIndex(int buildIndex);  // loaded scenes only
    static std::vector<Scene*> LoadedScenes();           // including the survive-loads scene
    // Moves the object's root into the survive-loads scene.
    static void DontDestroyOnLoad(GameObject* object);

    // Engine side.
    SceneManager();
    ~SceneManager();
    void AdvanceLoads();  // once per frame, early phase
    Scene* persistentScene() const { return _persistent.get(); }
    Scene* activeScene() const { return _active; }
    void UnloadAll();  // engine shutdown

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    static SceneManager& Get();
    const Entry* Find(int buildIndex) const;
    void Activate(int buildIndex);

    std::vector<Entry> _entries;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> _pending;
};
