/*
 * Forwards a component's name, tag and transform to its GameObject, and hands enable changes and
 * destruction to the current Engine, which applies them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

Transform* Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }
void Component::SetName(std::string name) { _gameObject->SetName(std::move(name)); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (!IsBehaviour() || _enabled == enabled) return;
    // Set before the refresh, because RefreshComponent reads this flag to choose between OnEnable
    // and OnDisable.
    _enabled = enabled;
    Engine::Get().RefreshComponent(this);
}

void Destroy(Object* object) { Destroy(object, 0.f); }

void Destroy(Object* object, float delaySeconds) {
    if (object) Engine::Get().ScheduleDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object) Engine::Get().DestroyNow(object);
}
