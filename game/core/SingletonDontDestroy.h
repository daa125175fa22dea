#pragma once
// A lazily made singleton: T::Instance() finds or makes the one T; only an object it makes
// itself is kept across scene loads (a T placed in a scene dies with that scene).
#include "game/core/Singleton.h"

template <class T>
class SingletonDontDestroy : public Component {
public:
    static Ref<T> Instance() {
        if (!_instance) _instance = FindOrCreateSingleton<T>(true);
        return _instance;
    }
    static void SetInstance(Ref<T> instance) { _instance = std::move(instance); }

private:
    static inline Ref<T> _instance;
};
