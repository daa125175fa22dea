/*
 * Finds a scene's parentless objects by scanning the engine's whole object list, skipping null
 * entries.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : Engine::Get().objects())
        if (go && go->scene() == this && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}
