#include "game/ui/PlayerSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"

const SettingData* PlayerSettings::Current() {
    if (!Engine::Exists()) return nullptr;
    // Looked up again only once the manager found last is gone (a scan of the objects).
    static Ref<GameManager> found;
    if (!found) found = FindFirstObjectOfType<GameManager>();
    return found ? &found->data.setting : nullptr;
}
