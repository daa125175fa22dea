#pragma once
// A scene-bound singleton: T::Instance() finds or makes the one T, which dies with its scene.
// Part of the base kit; the game's managers use Singleton<T>.
#include "game/core/Singleton.h"

template <class T>
class SingletonDestroy : public Component {
public:
    static Ref<T> Instance() {
        if (!_instance) _instance = FindOrCreateSingleton<T>(false);
        return _instance;
    }
    static void SetInstance(Ref<T> instance) { _instance = std::move(instance); }

protected:
    void Awake() override { _instance = GetComponent<T>(); }

private:
    static inline Ref<T> _instance;
};
