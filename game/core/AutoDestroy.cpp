/*
 * Times an object from its latest enable or spawn and then retires it in the way typeDestroy
 * selects.
 */
#include "game/core/AutoDestroy.h"

#include "engine/core/Time.h"
#include "game/core/PoolHelper.h"

void AutoDestroy::OnEnable() { _timeStart = Time::time(); }

void AutoDestroy::OnSpawned() { _timeStart = Time::time(); }

void AutoDestroy::Update() {
    // Strictly greater: with the default timeOut of 0.5, an object enabled at 10.0 s goes in the
    // first Update past 10.5 s.
    if (Time::time() - _timeStart > timeOut) Action();
}

void AutoDestroy::Action() {
    switch (typeDestroy) {
        case TypeDestroy::Disable:
            gameObject()->SetActive(false);
            break;
        case TypeDestroy::Despawn:
            PoolHelper::Despawn(gameObject(), pool);
            break;
        case TypeDestroy::Destroy:
            Destroy(gameObject());
            break;
    }
}
