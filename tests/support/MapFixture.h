#pragma once
// A small map for tests of the map code, independent of the shipped maps and catalogues: the
// fixture data folder tests/fixtures/map-data holds the map (maps/loft.json) and the models of its
// props; the catalogue below names its props and hiding-place kinds. The designers can retune the
// shipped maps without touching a test of the parser or the builder.
//
//   prop kinds  Box, Tall, Low (placed), Lamp, Stool, Plant, Cone
//   regions     Lounge: Box Tall Lamp · Loft: Low Box · Hall: Stool Plant Lamp · Nowhere: Cone
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetHandle.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/PropConfig.h"
#include "game/core/PropConfigGroup.h"
#include "game/core/RegionConfig.h"
#include "game/core/RegionConfigGroup.h"
#include "game/match/MapData.h"

class MapFixture {
public:
    static inline const std::filesystem::path kData = HS_TEST_DIR "/fixtures/map-data";

    MapFixture() : models(kData) {
        for (const char* name : {"Box", "Tall", "Low", "Lamp", "Stool", "Plant", "Cone"}) {
            auto prop = std::make_unique<PropConfig>();
            prop->name = name;
            const std::string model = name == std::string("Tall")  ? "tall"
                                      : name == std::string("Low") ? "low"
                                                                   : "box";
            prop->modelTemplate = "models/props/" + model;
            props.propConfig.push_back(std::move(prop));
        }
        Kind("Lounge", {"Box", "Tall", "Lamp"});
        Kind("Loft", {"Low", "Box"});
        Kind("Hall", {"Stool", "Plant", "Lamp"});
        Kind("Nowhere", {"Cone"});
        catalogue.props = &props;
        catalogue.regions = &regions;
        catalogue.models = &models;
    }
    MapFixture(const MapFixture&) = delete;
    MapFixture& operator=(const MapFixture&) = delete;

    // The map document, to change in a copy.
    static nlohmann::ordered_json Document() {
        std::ifstream in(kData / "maps/loft.json");
        if (!in) ADD_FAILURE() << "no fixture map in " << kData;
        return in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json::object();
    }
    static AssetHandle Handle(const nlohmann::ordered_json& document) {
        return AssetHandle::Make("maps/loft", "maps/loft.json", nlohmann::json::parse(document.dump()));
    }
    // The map as the fixture holds it; fails the test when it does not read cleanly.
    std::shared_ptr<const MapData> Read() {
        AssetErrors errors;
        auto map = MapData::Parse(Handle(Document()), catalogue, errors);
        EXPECT_TRUE(map) << errors.Report();
        EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
        return map;
    }

    PropConfigGroup props;
    RegionConfigGroup regions;
    ModelLibrary models;
    MapCatalogue catalogue;

private:
    void Kind(const char* name, std::initializer_list<const char*> fits) {
        auto kind = std::make_unique<RegionConfig>();
        kind->name = name;
        for (const char* prop : fits) kind->fitProps.push_back(props.Find(prop));
        regions.regionConfigs.push_back(std::move(kind));
    }
};
