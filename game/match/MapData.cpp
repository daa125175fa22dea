/*
 * Gathers the catalogues a map is checked against, hands the document to MapReader, and answers
 * queries on the parsed result. The catalogue holds pointers into the config and the model
 * library, so both must outlive it.
 */
#include "game/match/MapData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/core/GameConfig.h"
#include "game/match/MapReader.h"

namespace {

size_t CountNames(const std::string& nameListJson) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // test turns into a count of 0.
    const auto parsed = nlohmann::json::parse(nameListJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("names") ||
        !parsed["names"].is_array())
        return 0;
    return parsed["names"].size();
}

}  // namespace

MapCatalogue MapCatalogue::Of(const GameConfig& config, ModelLibrary& models) {
    MapCatalogue catalogue;
    catalogue.props = &config.propConfigGroup;
    catalogue.regions = &config.regionConfigGroup;
    catalogue.nameCount = CountNames(config.extraFeatureConfig.nameList);
    catalogue.models = &models;
    return catalogue;
}

std::vector<const PropConfig*> MapData::FittingProps(TutorialRegion tutorialRegion) const {
    std::vector<const PropConfig*> fitting;
    for (size_t i = 0; i < hideRegions.size(); ++i) {
        // Off the tutorial map the index is -1, which equals no i, so LeftOut then skips nothing.
        if (tutorialRegion == TutorialRegion::LeftOut && static_cast<int32_t>(i) == tutorialHideRegion)
            continue;
        if (!hideRegions[i].regionConfig) continue;
        // The linear search drops duplicates while keeping first-seen order; a set of pointers
        // would lose it.
        for (const PropConfig* prop : hideRegions[i].regionConfig->fitProps)
            if (std::find(fitting.begin(), fitting.end(), prop) == fitting.end()) fitting.push_back(prop);
    }
    return fitting;
}

std::optional<float> MapData::SurfaceBelow(const Vec3& point, float reach) const {
    std::optional<float> best;
    for (const MapPiece& piece : geometry) {
        if (piece.kind == MapPieceKind::Wall || piece.kind == MapPieceKind::Decor) continue;
        // With y = 0 and reach = 0.3, tops at 0, 0.25 and 1.2 give 0.25: 1.2 is out of reach.
        for (const MapBox& box : piece.solids)
            if (auto top = box.TopAt(point.x, point.z); top && *top <= point.y + reach)
                best = best ? std::max(*best, *top) : *top;
    }
    return best;
}

std::shared_ptr<const MapData> MapData::Parse(const AssetHandle& asset, const MapCatalogue& catalogue,
                                              AssetErrors& errors) {
    if (!asset) {
        errors.AddErrorLine("MapData::Parse: no map document (the load failed or was not made)");
        return nullptr;
    }
    return MapReader(asset, catalogue, errors).Read();
}
