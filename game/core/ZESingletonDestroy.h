#pragma once
// SingletonDestroy on the game's component base: a scene-bound singleton that also has the
// ZEBehaviour accessors.
#include "game/core/SingletonDestroy.h"
#include "game/core/ZEBehaviour.h"

template <class T>
using ZESingletonDestroy = SceneSingleton<T, ZEBehaviour>;
