#pragma once
// SingletonDestroy on the game's component base: a scene-bound singleton that also has the
// ZEBehaviour accessors.
#include "game/core/Singleton.h"
#include "game/core/ZEBehaviour.h"

template <class T>
class ZESingletonDestroy : public ZEBehaviour {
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
