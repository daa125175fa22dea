#pragma once
// A scene-bound singleton: T::Instance() finds or makes the one T, which dies with its scene.
// Part of the base kit; the game's managers use Singleton<T>. One template on either base:
// SingletonDestroy<T> on a plain component, ZESingletonDestroy<T> (ZESingletonDestroy.h) on the
// game's component base with its accessors.
#include "game/core/Singleton.h"

template <class T, class Base>
class SceneSingleton : public Base {
public:
    static Ref<T> Instance() {
        if (!_instance) _instance = FindOrCreateSingleton<T>(false);
        return _instance;
    }
    static void SetInstance(Ref<T> instance) { _instance = std::move(instance); }

protected:
    void Awake() override { _instance = this->template GetComponent<T>(); }

private:
    static inline Ref<T> _instance;
};

template <class T>
using SingletonDestroy = SceneSingleton<T, Component>;
