// Particle presets: the game's bursts read from assets/fx, and the call that plays one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/render/ParticleBurst.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FxParticlePresetsTest : public EngineFixture {};

// Plays a shipped preset from the real asset folder and follows the burst from its creation until
// its object is gone.
TEST_F(FxParticlePresetsTest, TheShippedPresetsLoadAndPlayOnceThenTidyUp) {
    engine->AddSystem(std::make_unique<AssetSystem>(fs::path(HS_SOURCE_DIR) / "assets"));
    const ParticlePresets& presets = ParticlePresets::Current();
    for (const char* name : {ParticlePresets::kPoof, ParticlePresets::kConfetti, ParticlePresets::kBloodSplat,
                             ParticlePresets::kStarClaim})
        EXPECT_NE(presets.Find(name), nullptr) << name;

    Transform* parent = GameObject::Create("Player")->transform();
    ParticleBurst* burst = ParticlePresets::Play(ParticlePresets::kConfetti, Vec3(1.f, 2.f, 3.f), parent);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), parent);
    // The particle count is compared with the preset that was looked up, so editing the shipped
    // file does not break the test.
    EXPECT_EQ(static_cast<int>(burst->particles().size()), presets.Find(ParticlePresets::kConfetti)->count)
        << "played with the preset's look, not the default";
    EXPECT_EQ(burst->colours, presets.Find(ParticlePresets::kConfetti)->colours);
    // The burst pointer becomes invalid when its object is destroyed. The loop below therefore
    // watches a ref, which turns empty at that point.
    Ref<GameObject> object = burst->gameObject();
    EXPECT_TRUE(RunUntil([&] { return !object; }, 600)) << "the burst destroys itself when done";
}

// One good file and two bad ones lie side by side. Loading returns false because of the bad ones
// but still keeps the good preset, and each error names the file and the JSON pointer of the value
// at fault.
TEST_F(FxParticlePresetsTest, BadFilesAreReportedByFileAndPointerAndSkipped) {
    const TempFolder temp("fx-presets");
    const fs::path data = temp.path();
    fs::create_directories(data / "fx");
    std::ofstream(data / "fx" / "good.json") << R"({"count": 5, "colours": ["#ff0000"]})";
    // Each speed is acceptable on its own, but the maximum of 1 lies below the minimum of 4. The
    // error is reported against maxSpeed.
    std::ofstream(data / "fx" / "slow.json") << R"({"minSpeed": 4, "maxSpeed": 1})";
    // Two faults in one file: the angle and the empty colour list. Both must appear in the report,
    // so checking may not stop at the first one.
    std::ofstream(data / "fx" / "wide.json") << R"({"spreadDegrees": 270, "colours": []})";

    AssetDatabase database(data);
    AssetErrors errors;
    ParticlePresets presets;
    EXPECT_FALSE(presets.LoadFolder(database, errors));
    EXPECT_EQ(presets.Names(), std::vector<std::string>{"good"});
    const std::string report = errors.Report();
    EXPECT_NE(report.find("slow.json: /maxSpeed"), std::string::npos) << report;
    EXPECT_NE(report.find("wide.json: /spreadDegrees"), std::string::npos) << report;
    EXPECT_NE(report.find("wide.json: /colours"), std::string::npos) << report;

    LogCapture log;
    // Asking for an unknown name gives null and a log line with the path of the file that would
    // define it.
    EXPECT_EQ(presets.Spawn("missing", Vec3(0.f)), nullptr);
    EXPECT_TRUE(log.Contains("fx/missing.json"));
}

}  // namespace
