#include "game/core/UserData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ConfigManager.h"
#include "game/core/HunterSkinConfigGroup.h"
#include "game/core/RecordEvents.h"
#include "game/core/SkinConfigGroup.h"

namespace {

// A record read or changed without a running game (a save tool) has no one to tell.
void Dispatch(Relay<> RecordEvents::*relay) {
    if (auto* ev = RecordEvents::Instance()) (ev->*relay).Dispatch();
}

}  // namespace

void UserData::SetKeyCount(int32_t value) { _keyCount = std::clamp(value, 0, MaxKeyCount); }

void UserData::SetCurrentSkin(Skin value) {
    _currentSkin = value;
    Dispatch(&RecordEvents::OnSkinUpdate);
}

void UserData::SetCurrentHunterSkin(HunterSkin value) {
    _currentHunterSkin = value;
    Dispatch(&RecordEvents::OnHunterSkinUpdate);
}

void UserData::VerifyData() {
    auto config = Singleton<ConfigManager>::Instance();
    if (!config || !config->IsLoaded()) {
        Log::Error("UserData::VerifyData: the configuration is not loaded; call ConfigManager::Load first");
        return;
    }
    VerifyData(config->gameCfg.skinConfigGroup, config->gameCfg.hunterSkinConfigGroup);
}

void UserData::VerifyData(const SkinConfigGroup& skins, const HunterSkinConfigGroup& hunterSkins) {
    for (const auto& [skin, skinName] : Members<Skin>()) {
        skinUnlockedMap.TryAdd(skin, skin == Skin::Default);
        const SkinConfig* config = skins.GetSkinConfig(skin);
        if (skin == Skin::Default) {
            skinPriceMap.TryAdd(skin, 0);
        } else if (config) {
            skinPriceMap.TryAdd(skin, config->price);
        } else {
            // The configuration check refuses such a catalogue; one built in code can still lack it.
            Log::Error("UserData::VerifyData: no outfit configuration for " + std::string(skinName) +
                       "; its price is left unset");
        }
        // A stored price only ever comes down to the configured one.
        if (int32_t* stored = skinPriceMap.Find(skin); config && stored && config->price < *stored)
            *stored = config->price;
    }

    for (const auto& [skin, skinName] : Members<HunterSkin>()) {
        const HunterSkinConfig* config = hunterSkins.GetSkinConfig(skin);
        if (!config) {
            Log::Error("UserData::VerifyData: no hunter outfit configuration for " + std::string(skinName) +
                       "; it gets no entries");
            continue;
        }
        hunterSkinLvRequireMap.TryAdd(skin, config->lvRequire);
        hunterSkinUnlockedMap.TryAdd(skin, config->id == HunterSkin::Default);
    }

    if (currentUnlockProgressHunterSkin == HunterSkin::Default) GetNextUnlockHunterSkinConfig();
}

void UserData::GetNextUnlockHunterSkinConfig() {
    const auto members = Members<HunterSkin>();
    const size_t count = members.size();
    size_t position = 0;
    for (size_t i = 0; i < count; ++i)
        if (members[i].value == currentUnlockProgressHunterSkin) position = i;

    // Walks this record's own map: stepping on a different one could find no locked outfit and
    // never stop. One full cycle at most, ending on the current outfit itself.
    for (size_t step = 1; step <= count; ++step) {
        const HunterSkin candidate = members[(position + step) % count].value;
        if (const bool* unlocked = hunterSkinUnlockedMap.Find(candidate); unlocked && !*unlocked) {
            currentUnlockProgressHunterSkin = candidate;
            return;
        }
    }
    currentUnlockProgressHunterSkin = HunterSkin::Default;
}
