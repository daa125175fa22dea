#pragma once
// The player's settings, part of the saved record. Fields in the order the record writes them.
#include <cstdint>

#include "game/core/Enums.h"
#include "game/core/SerializedDictionary.h"

class SettingData {
public:
    // Id of the scheduled local notification of each kind, kept so it can be cancelled.
    SerializedDictionary<PushNotificationType, int32_t> androidPnIndexes;
    bool enablePn = false;        // notifications allowed
    bool requestedPn = false;     // permission asked once; from then on the reminder is scheduled directly
    bool haptic = true;           // vibration on
    float soundVolume = 1.f;      // effects volume: the setting popup toggles it between 1 and 0
    float musicVolume = 1.f;      // music volume: toggled between 1 and 0
    int32_t highPerformance = 1;  // 1 runs at 60 frames per second, anything else at 30
    bool iOsTrackingRequested = false;  // stored only

    bool operator==(const SettingData& other) const = default;
};
