#pragma once
// A manager that may be used now: absent while the application quits (nothing is created then),
// otherwise Singleton<T>::Instance(). For listeners removed on destruction and for late calls.
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

template <class T>
Ref<T> LiveSingleton() {
    return Singleton<T>::applicationIsQuitting() ? Ref<T>() : Singleton<T>::Instance();
}
