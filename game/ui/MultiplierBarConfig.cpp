/*
 * Turns the multiplier bar's JSON into zones and sweep settings, and works out which zone a
 * pointer is over. Read does the parsing for two callers: ReadRecord stores the result in the game
 * configuration, from which Loaded copies it, while Load opens the file itself and swaps a faulty
 * result for Default. Zone widths are relative, so the position methods divide by their sum.
 */
#include "game/ui/MultiplierBarConfig.h"

#include <algorithm>

#include "game/core/ConfigManager.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameEnumNames.h"

namespace {
const EnumNames<Ease> kSweepEaseNames = GameEnumNames<Ease>("easing");
// Initialising this constant is what hands ReadRecord to ConfigReaders.
const bool kRegistered = ConfigReaders::Add({MultiplierBarConfig::kFile, &MultiplierBarConfig::ReadRecord});
}  // namespace

void MultiplierBarConfig::ReadRecord(JsonReader& root, ConfigTarget& target) {
    target.game.Record<MultiplierBarConfig>() = Read(root);
}

MultiplierBarConfig MultiplierBarConfig::Loaded() {
    const auto config = Singleton<ConfigManager>::Instance();
    const MultiplierBarConfig* loaded = config ? config->gameCfg.FindRecord<MultiplierBarConfig>() : nullptr;
    return loaded ? *loaded : Default();
}

float MultiplierBarConfig::TotalWidth() const {
    float total = 0.f;
    for (const MultiplierZone& zone : zones) total += zone.width;
    return total;
}

// Sums the widths left of zone i and divides by the total: with Default's widths (4.6 in all),
// zone 2 starts at 2 / 4.6, about 0.435.
float MultiplierBarConfig::ZoneStart(size_t i) const {
    const float total = TotalWidth();
    if (total <= 0.f) return 0.f;
    float start = 0.f;
    for (size_t k = 0; k < i && k < zones.size(); ++k) start += zones[k].width;
    return start / total;
}

// The last zone ends at exactly 1, free of rounding in the sum.
float MultiplierBarConfig::ZoneEnd(size_t i) const { return i + 1 >= zones.size() ? 1.f : ZoneStart(i + 1); }

size_t MultiplierBarConfig::ZoneAt(float t) const {
    if (zones.empty()) return 0;
    t = std::clamp(t, 0.f, 1.f);
    // A shared edge belongs to the zone on its right, and the last zone takes what remains,
    // including t = 1.
    for (size_t i = 0; i + 1 < zones.size(); ++i)
        if (t < ZoneEnd(i)) return i;
    return zones.size() - 1;
}

MultiplierBarConfig MultiplierBarConfig::Default() {
    MultiplierBarConfig config;
    const Color low = Colors::FromHex(0x5ad1ff), mid = Colors::FromHex(0x4cc46a),
                top = Colors::FromHex(0xff8a3c);
    config.zones = {{2, 1.f, low}, {3, 1.f, mid}, {5, 0.6f, top}, {3, 1.f, mid}, {2, 1.f, low}};
    return config;
}

MultiplierBarConfig MultiplierBarConfig::Read(JsonReader& root) {
    MultiplierBarConfig config;
    root.WarnUnknownMembers({"notes", "zones", "sweepSeconds", "sweepEase"});
    root.Objects("zones", [&](JsonReader& z) {
        z.WarnUnknownMembers({"multiplier", "width", "colour"});
        MultiplierZone zone;
        zone.multiplier = z.Int("multiplier", ValueRange::Between(1.0, kMaxMultiplier));
        zone.width = z.Float("width", ValueRange::Between(0.01, 100.0));
        zone.colour = z.Colour("colour");
        config.zones.push_back(zone);
    });
    if (config.zones.empty())
        root.AddError("zones", "expected at least one zone");
    else if (config.zones.size() > kMaxZones)
        root.AddError("zones", "expected at most " + std::to_string(kMaxZones) + " zones");
    config.sweepSeconds = root.Float("sweepSeconds", ValueRange::Between(0.1, 30.0));
    config.sweepEase = root.EnumOr("sweepEase", EasingType::InOutSine, kSweepEaseNames);
    // The name parses, but the record has no field for a curve.
    if (config.sweepEase == EasingType::Custom)
        root.AddError("sweepEase", "a drawn curve is not offered here");
    return config;
}

MultiplierBarConfig MultiplierBarConfig::Load(const AssetDatabase& database, AssetErrors& errors) {
    AssetHandle asset = database.ReadJson(kFile, errors);
    if (!asset) return Default();
    // The list may already hold problems from other reads, so only growth counts against this
    // file.
    const size_t before = errors.Errors().size();
    JsonReader root(asset, errors);
    MultiplierBarConfig read = Read(root);
    return errors.Errors().size() == before ? read : Default();
}
