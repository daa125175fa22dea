/*
 * Registers the services' settings with the configuration load: one callback parses them into a
 * record, the other later passes that record and the folders to a running SdkRuntime.
 */
#include "game/services/ServicesConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"
#include "sdk/SdkRuntime.h"
#include "sdk/SdkSettings.h"

namespace {
const bool kRegistered = ConfigReaders::Add(
    {.path = SdkSettings::File, .read = &ServicesConfig::Read, .use = &ServicesConfig::Use});
}  // namespace

void ServicesConfig::Read(JsonReader& root, ConfigTarget& target) {
    target.game.Record<SdkSettings>() = SdkSettings::Read(root);
}

void ServicesConfig::Use(const GameConfig& loaded, const AssetDatabase& database) {
    SdkRuntime* sdk = SdkRuntime::Get();
    const SdkSettings* settings = loaded.FindRecord<SdkSettings>();
    if (!sdk || !settings) return;
    sdk->Configure(*settings);
    sdk->SetDataFolder(database.DataFolder());
    // parent_path() drops the file name and leaves its folder; with no open store the storage
    // folder is not set here.
    if (PrefsStore::Instance().IsOpen()) sdk->UseStorageFolder(PrefsStore::Instance().Path().parent_path());
}
