// check-assets on the files the game reads only when it first needs them: a broken model,
// texture, animation graph or particle preset is named before a player meets it, and hostile
// ones give a line each, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/AssetCheck.h"
#include "app/LaunchOptions.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = temp.path() / "data";
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    }
    int Check(std::string& out) {
        std::ostringstream o;
        const int code = AssetCheck::Run(data, o);
        out = o.str();
        return code;
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(data / file) << text; }

    TempFolder temp{"hideseek-assetcheck"};
    fs::path data;
};

TEST_F(AssetCheckTest, FilesReadOnDemandAreCheckedAndEachBrokenOneIsNamed) {
    struct Case {
        std::string file;
        std::string text;  // empty: a folder in the file's place
    };
    const std::vector<Case> cases = {
        {"anim/character.json", "{\"states\": "},                    // cut short
        {"fx/poof.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},  // not text
        {"textures/prop_bed.json", "[1, 2, 3]"},                     // wrong type
        {"models/outfits/hider/Skin3.json", ""},                     // empty
        {"models/characters/humanoid.json", std::string(100000, '[') + std::string(100000, ']')},
        {"models/map/star.json",  // a negative size
         "{\"name\": \"Star\", \"primitives\": [{\"shape\": \"box\", \"size\": [-1, 1, 1]}]}"},
        {"models/outfits/hunter/Skin2.json", "<folder>"},
        {"textures/prop_tv.json",
         R"({"pattern": "portrait", "model": "models/props/gone"})"},  // no such model
    };
    for (const Case& c : cases) {
        if (c.text == "<folder>") {
            fs::remove(data / c.file);
            fs::create_directories(data / c.file);
        } else {
            Write(c.file, c.text);
        }
    }
    std::string out;
    EXPECT_EQ(Check(out), 1) << out;
    for (const Case& c : cases)
        EXPECT_NE(out.find(data.generic_string() + "/" + c.file), std::string::npos)
            << c.file << " is not named in\n"
            << out;
    EXPECT_LT(out.size(), 40000u) << "a line for the deep file, not its contents";
}

TEST_F(AssetCheckTest, TheShippedDataPassesWithItsOnDemandFiles) {
    std::string out;
    EXPECT_EQ(Check(out), 0) << out;
}
TEST_F(AssetCheckTest, AMissingPresetOrOutfitAndAFileInPlaceOfAFolderAreNamed) {
    fs::remove(data / "fx/confetti.json");
    fs::remove(data / "models/outfits/hunter/Skin7.json");
    std::string out;
    EXPECT_EQ(Check(out), 1);
    EXPECT_NE(out.find(data.generic_string() + "/fx/confetti.json: missing"), std::string::npos) << out;
    EXPECT_NE(out.find(data.generic_string() + "/models/outfits/hunter/Skin7.json"), std::string::npos)
        << out;

    fs::remove_all(data / "anim");
    Write("anim", "not a folder");
    fs::remove_all(data / "fx");
    Write("fx", "not a folder");
    EXPECT_EQ(Check(out), 1);
    EXPECT_NE(out.find(data.generic_string() + "/anim/character.json"), std::string::npos) << out;
    EXPECT_NE(out.find(data.generic_string() + "/fx"), std::string::npos) << out;
}

// Before, a broken character model started the game as if nothing were wrong, and every
// character was drawn as nothing.
TEST_F(AssetCheckTest, TheGameDoesNotStartOnABrokenFileItWouldOnlyMeetMidMatch) {
    Write("models/characters/humanoid.json", "{\"primitives\": ");
    const auto parsed = LaunchOptions::Parse(
        std::vector<std::string>{"--headless", "--frames", "10", "--data-dir", data.string(), "--save-dir",
                                 (temp.path() / "save").string()});
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    testing::internal::CaptureStderr();
    const int code = App::Run(parsed.options, HS_SOURCE_DIR);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find(data.generic_string() + "/models/characters/humanoid.json"), std::string::npos) << err;
}
}  // namespace
