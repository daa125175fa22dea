#pragma once
// Base of the game's global managers (GameManager, EventGlobalManager, ConfigManager...): one
// component per manager class T, on an object that survives scene loads, reached through
// T::Instance(), which finds it among the loaded scenes or makes it.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

// The class name of a type as the game writes it ("GameManager"): namespaces and compiler
// decoration stripped, template arguments kept.
std::string PlainTypeName(const std::type_info& type);

// The lighter variants' lookup: the first active T in the loaded scenes, else a T on a new
// object "(singleton) T", which is kept across scene loads only when asked.
template <class T>
T* FindOrCreateSingleton(bool keepNewAcrossLoads) {
    if (T* found = FindFirstObjectOfType<T>()) return found;
    GameObject* object = GameObject::Create("(singleton) " + PlainTypeName(typeid(T)));
    T* created = object->AddComponent<T>();
    if (keepNewAcrossLoads) SceneManager::DontDestroyOnLoad(object);
    return created;
}

template <class T>
class Singleton : public Component {
public:
    // The one T: the cached one, else the first active T in the loaded scenes, else a new
    // object "(singleton) T". Absent once the application is quitting; each such read logs a
    // warning and creates nothing.
    static Ref<T> Instance();

    // Set by the quit notification for this T and never cleared within one engine; also true
    // while the engine shuts down (or when there is none), when nothing may be created.
    static bool applicationIsQuitting();

    // Derived managers that override this call the base first.
    void OnApplicationQuit() override;

protected:
    // Registers this component as the instance and keeps its object across scene loads. No
    // duplicate test: a later T replaces the cached one and the earlier one stays alive.
    // Derived managers that override this call the base first.
    void Awake() override;

private:
    static inline Ref<T> _instance;
    // Recursive: a manager's Awake may reach its own Instance() while it is being created.
    static inline std::recursive_mutex _lock;
    // The engine generation whose quit notification reached this T (0: none). Scoping the flag
    // to one engine lets each test start with a fresh world.
    static inline int _quitGeneration = 0;
};

template <class T>
bool Singleton<T>::applicationIsQuitting() {
    return !Engine::Exists() || Engine::Get().isQuitting() || _quitGeneration == Engine::generation();
}

template <class T>
Ref<T> Singleton<T>::Instance() {
    if (applicationIsQuitting()) {
        Log::Warning("[Singleton] Instance '" + PlainTypeName(typeid(T)) +
                     "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard guard(_lock);
    if (!_instance) {
        _instance = FindFirstObjectOfType<T>();
        if (_instance) SceneManager::DontDestroyOnLoad(_instance->gameObject());
        if (CountObjectsOfType<T>() > 1) {
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the scene might fix it.");
        } else if (!_instance && !applicationIsQuitting()) {
            GameObject* object = GameObject::Create("(singleton) " + PlainTypeName(typeid(T)));
            _instance = object->AddComponent<T>();
            SceneManager::DontDestroyOnLoad(object);
        }
    }
    return _instance;
}

template <class T>
void Singleton<T>::Awake() {
    _instance = GetComponent<T>();
    if (_instance) SceneManager::DontDestroyOnLoad(gameObject());
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
    _quitGeneration = Engine::generation();
}
