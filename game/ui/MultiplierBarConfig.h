#pragma once
// The designers' multiplier bar of the victory screen (assets/ui/multiplier_bar.json): its zones
// from left to right, each with the multiplier it pays, its share of the bar's width and its
// colour, and how the pointer sweeps across them (seconds for one pass, easing of a pass; the
// pointer goes back and forth). Read once per data load with the rest of the designer data
// (ConfigReaders); the victory screen's registration takes it from there.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Math.h"
#include "game/ui/EasingType.h"

struct ConfigTarget;

struct MultiplierZone {
    int32_t multiplier = 1;  // reward times this, [1, kMaxMultiplier]
    float width = 1.f;       // share of the bar, relative to the other zones' (> 0)
    Color colour = Colors::white;
};

struct MultiplierBarConfig {
    static constexpr std::string_view kFile = "ui/multiplier_bar.json";
    static constexpr int32_t kMaxMultiplier = 100;
    static constexpr size_t kMaxZones = 16;

    std::vector<MultiplierZone> zones;  // left to right; never empty once read
    float sweepSeconds = 1.f;           // real time of one pass from end to end (> 0)
    EasingType sweepEase = EasingType::InOutSine;

    // The zone under a pointer at `t` in [0, 1] from the left end (clamped).
    size_t ZoneAt(float t) const;
    // Where zone i begins and ends, in [0, 1].
    float ZoneStart(size_t i) const;
    float ZoneEnd(size_t i) const;

    // A plain bar (x2 x3 x5 x3 x2) for when the file cannot be used; the start refuses bad data,
    // so only tools and tests meet it.
    static MultiplierBarConfig Default();
    // Default, with every problem in `errors`, when the file cannot be used.
    static MultiplierBarConfig Load(const AssetDatabase& database, AssetErrors& errors);
    // Reads a document's root; problems go to the reader's errors and the result is then unusable.
    static MultiplierBarConfig Read(JsonReader& root);
    // The reader registered with ConfigReaders: into the configuration's record.
    static void ReadRecord(JsonReader& root, ConfigTarget& target);
    // The bar of the loaded designer data; Default() while none is loaded.
    static MultiplierBarConfig Loaded();

private:
    float TotalWidth() const;
};
