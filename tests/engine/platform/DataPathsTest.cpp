/*
 * Checks how the save and data folders are chosen, using real directories below a temporary root.
 * A save folder is created on demand, while a data folder has to exist already. Both calls return
 * either a folder or an error text that names the path and the flag concerned, so the tests search
 * the text for these two parts.
 */
#include "engine/platform/DataPaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
protected:
    // Must stay declared above root: members are initialised in declaration order, and root reads
    // temp.path().
    TempFolder temp{"datapaths-test"};
    const fs::path root = temp.path();
};

TEST_F(DataPathsTest, SaveFolderOverrideIsCreatedWithItsParents) {
    // The trailing slash has to go, because "saves/" and "saves" compare unequal as paths.
    const auto result = DataPaths::SaveFolder(root / "a" / "b" / "saves/");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.folder, root / "a" / "b" / "saves");
    EXPECT_TRUE(fs::is_directory(result.folder));

    // An existing folder is fine as it is.
    EXPECT_EQ(DataPaths::SaveFolder(result.folder).folder, result.folder);
}

TEST_F(DataPathsTest, SaveFolderThatCannotBeMadeSaysWhich) {
    // The temporary stream closes at the end of this statement, leaving a plain file that blocks a
    // folder both in its place and below it.
    std::ofstream(root / "file") << "x";
    for (const fs::path& bad : {root / "file", root / "file" / "below"}) {
        const auto result = DataPaths::SaveFolder(bad);
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(result.folder.empty());
        EXPECT_NE(result.error.find("'" + bad.string() + "'"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("--save-dir"), std::string::npos) << result.error;
    }
}

// The per-user folder's names are what every shipped save is found by.
TEST_F(DataPathsTest, DefaultSaveFolderIsTheGamesPerUserFolder) {
    const char* previous = getenv("XDG_DATA_HOME");
    // Copied to a string because setenv may invalidate the pointer from getenv.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    const auto result = DataPaths::SaveFolder();
    // Restored before the first ASSERT, which leaves the test on failure and would let the changed
    // variable reach later tests.
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.folder, root / "Tavrin" / "hideseek");
    EXPECT_TRUE(fs::is_directory(result.folder));
}

TEST_F(DataPathsTest, DataFolderComesFromTheOverrideOrTheSourceTree) {
    fs::create_directories(root / "tree" / "assets");
    // Has no assets folder inside: an override is used as given, while the source tree gets
    // "assets" appended.
    fs::create_directories(root / "custom");

    auto fromTree = DataPaths::DataFolder({}, root / "tree");
    ASSERT_TRUE(fromTree.Ok()) << fromTree.error;
    EXPECT_EQ(fromTree.folder, root / "tree" / "assets");

    auto overridden = DataPaths::DataFolder(root / "custom", root / "tree");
    ASSERT_TRUE(overridden.Ok()) << overridden.error;
    EXPECT_EQ(overridden.folder, root / "custom");

    // A wrong --data-dir is an error, never a silent fall-back to the default data.
    auto missing = DataPaths::DataFolder(root / "nope", root / "tree");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find((root / "nope").string()), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("--data-dir"), std::string::npos) << missing.error;

    auto none = DataPaths::DataFolder({}, root / "empty-tree");
    EXPECT_FALSE(none.Ok());
    EXPECT_NE(none.error.find((root / "empty-tree" / "assets").string()), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--data-dir"), std::string::npos) << none.error;
}

}  // namespace
