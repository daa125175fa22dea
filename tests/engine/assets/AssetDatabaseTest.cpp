/*
 * Exercises loading of JSON data files against fixture files on disk and, for broken or harmful
 * ones, a temporary folder. Direct reads return at once, while asynchronous loads are queued and
 * deliver their callbacks, in request order, during a later Update; the tests collect these
 * callbacks and compare them. Successful loads add a reference per request, and the asset stays
 * loaded until as many releases have been made. Failures are checked by their exact text where
 * possible, so a change of wording in the database has to be matched here.
 */
#include "engine/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kDataFolder = HS_TEST_DIR "/fixtures/assets/data";

// Records every completion so a test can check what arrived, and when.
struct Completions {
    struct Entry {
        std::string address;
        // The outcome and error text are copied out of the status, so an entry can be read long
        // after the callback has returned. The handle kept beside them also keeps its data alive.
        bool succeeded;
        std::string error;
        AssetHandle asset;
    };
    std::vector<Entry> entries;

    // The callback holds a pointer to this object, so the object must stay in place until the
    // database has delivered it. The given text is only a label for the entry and need not be the
    // address that is loaded.
    AssetDatabase::LoadCallback For(std::string address) {
        return [this, address](const AssetStatus& status, const AssetHandle& asset) {
            entries.push_back({address, status.Succeeded(), status.Error(), asset});
        };
    }
};

TEST(AssetDatabaseTest, ReadJsonReadsStartUpFilesAndReportsWhyOthersFail) {
    AssetDatabase database(kDataFolder);
    // Direct reads take a path with its extension; the asynchronous loads take an address without
    // it, so "maps/house" stands for maps/house.json.
    AssetLoadResult good = database.ReadJson("config/game.json");
    ASSERT_TRUE(good.status.Succeeded()) << good.status.Error();
    EXPECT_EQ(good.asset.Json()["maxOfflineRemindMinute"], 720);
    EXPECT_EQ(good.asset.File(), database.DisplayPath("config/game.json"));

    struct Case {
        const char* path;
        std::string error;
    };
    const Case cases[] = {
        {"config/missing.json", database.DisplayPath("config/missing.json") + ": file not found"},
        {"config", database.DisplayPath("config") + ": not a regular file"},
        {"config/broken.json", database.DisplayPath("config/broken.json") +
                                   ":4:1: malformed JSON: syntax error while parsing value - unexpected '}'; "
                                   "expected '[', '{', or a literal"},
        {"../outside.json", "data file \"../outside.json\" refused: it leaves the data folder (\"..\")"},
    };
    for (const auto& c : cases) {
        AssetLoadResult result = database.ReadJson(c.path);
        EXPECT_FALSE(result.status.Succeeded()) << c.path;
        EXPECT_FALSE(result.asset) << c.path;
        EXPECT_EQ(result.status.Error(), c.error);
    }

    // The overload that takes a collector must add the same line that the status carries, and no
    // other.
    AssetErrors errors;
    EXPECT_FALSE(database.ReadJson("config/missing.json", errors));
    EXPECT_EQ(errors.Errors(), (std::vector<std::string>{cases[0].error}));
}

TEST(AssetDatabaseTest, LoadsCompleteOnTheNextUpdateInRequestOrder) {
    LogCapture log;
    AssetDatabase database(kDataFolder);
    Completions done;
    database.LoadAsync("maps/house", done.For("maps/house"));
    database.LoadAsync("maps/missing", done.For("maps/missing"));
    database.LoadAsync("maps/broken", done.For("maps/broken"));
    EXPECT_TRUE(done.entries.empty());
    EXPECT_FALSE(database.IsLoaded("maps/house"));
    // Bad addresses are queued like good ones; that a file is missing or malformed comes out only
    // in Update.
    EXPECT_EQ(database.PendingCount(), 3u);

    database.Update();
    ASSERT_EQ(done.entries.size(), 3u);
    EXPECT_EQ(database.PendingCount(), 0u);

    EXPECT_EQ(done.entries[0].address, "maps/house");
    EXPECT_TRUE(done.entries[0].succeeded);
    ASSERT_TRUE(done.entries[0].asset);
    EXPECT_EQ(done.entries[0].asset.Address(), "maps/house");
    EXPECT_EQ(done.entries[0].asset.File(), database.DisplayPath("maps/house.json"));
    EXPECT_EQ(done.entries[0].asset.Json()["name"], "House");
    EXPECT_TRUE(database.IsLoaded("maps/house"));
    EXPECT_EQ(database.RefCount("maps/house"), 1);

    EXPECT_FALSE(done.entries[1].succeeded);
    EXPECT_FALSE(done.entries[1].asset);
    EXPECT_EQ(done.entries[1].error, database.DisplayPath("maps/missing.json") + ": file not found");
    EXPECT_FALSE(done.entries[2].succeeded);
    // Only the start of the line is compared, up to the position and the kind of error, which
    // leaves the parser's wording free.
    EXPECT_EQ(
        done.entries[2].error.rfind(database.DisplayPath("maps/broken.json") + ":4:1: malformed JSON: ", 0),
        0u)
        << done.entries[2].error;
    EXPECT_FALSE(database.IsLoaded("maps/missing"));
    EXPECT_FALSE(database.IsLoaded("maps/broken"));
    // A failure the game might ignore is still on the record.
    EXPECT_EQ(log.Count(LogLevel::Error, done.entries[1].error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, done.entries[2].error), 1);

    database.Update();
    EXPECT_EQ(done.entries.size(), 3u) << "a completion is delivered once";
}

TEST(AssetDatabaseTest, LoadRequestedInsideACompletionWaitsForTheFollowingUpdate) {
    AssetDatabase database(kDataFolder);
    Completions done;
    // The inner request is made while Update is delivering this completion. It must not be served
    // in the same pass, or a callback that always loads again would never let Update return.
    database.LoadAsync("maps/house", [&](const AssetStatus&, const AssetHandle&) {
        database.LoadAsync("maps/house", done.For("again"));
    });
    database.Update();
    EXPECT_TRUE(done.entries.empty());
    database.Update();
    ASSERT_EQ(done.entries.size(), 1u);
    EXPECT_TRUE(done.entries[0].succeeded);
    // The outer and the inner request each took a reference.
    EXPECT_EQ(database.RefCount("maps/house"), 2);
}

TEST(AssetDatabaseTest, LoadedAssetsAreCountedByAddressAndReleased) {
    LogCapture log;
    AssetDatabase database(kDataFolder);
    Completions done;
    database.LoadAsync("maps/house", done.For("first"));
    database.Update();
    // The asset is in memory already, yet the callback still waits, so callers meet the same order
    // of events whether or not it was loaded before.
    database.LoadAsync("maps/house", done.For("second"));
    EXPECT_EQ(done.entries.size(), 1u) << "even a loaded address completes on the next Update";
    database.Update();
    ASSERT_EQ(done.entries.size(), 2u);
    EXPECT_TRUE(done.entries[1].succeeded);
    EXPECT_TRUE(done.entries[0].asset == done.entries[1].asset) << "the same loaded data, not a second copy";
    EXPECT_TRUE(database.Loaded("maps/house") == done.entries[0].asset);
    EXPECT_EQ(database.RefCount("maps/house"), 2);

    // Two loads need two releases: the first brings the count from 2 to 1 and the asset stays, the
    // second unloads it.
    database.Release("maps/house");
    EXPECT_TRUE(database.IsLoaded("maps/house"));
    EXPECT_EQ(database.RefCount("maps/house"), 1);
    database.Release("maps/house");
    EXPECT_FALSE(database.IsLoaded("maps/house"));
    EXPECT_FALSE(database.Loaded("maps/house"));
    // The entry's handle still holds the data, although the database no longer knows the address.
    EXPECT_EQ(done.entries[0].asset.Json()["name"], "House") << "handles given out outlive the release";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // One release too many and a release of an address that was not loaded each give a warning,
    // and the count stays at 0 instead of going negative.
    database.Release("maps/house");
    database.Release("maps/never");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"maps/house\""));
    EXPECT_TRUE(log.Contains("\"maps/never\""));
    EXPECT_EQ(database.RefCount("maps/house"), 0);

    database.LoadAsync("maps/house", done.For("reloaded"));
    database.Update();
    ASSERT_EQ(done.entries.size(), 3u);
    EXPECT_TRUE(done.entries[2].succeeded);
    // Both handles come from the same file with the same content, so equality has to mean the same
    // loaded data, not equal JSON.
    EXPECT_FALSE(done.entries[2].asset == done.entries[0].asset) << "a released asset is read afresh";
    EXPECT_EQ(database.RefCount("maps/house"), 1);
}

TEST(AssetDatabaseTest, FailedLoadTakesNoReference) {
    LogCapture log;
    AssetDatabase database(kDataFolder);
    database.LoadAsync("maps/missing", nullptr);  // an absent callback is allowed
    database.Update();
    EXPECT_EQ(database.RefCount("maps/missing"), 0);
    // There is no reference to give back after a failed load, so this release draws the warning.
    database.Release("maps/missing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(AssetDatabaseTest, AddressesThatLeaveTheDataFolderAreRefused) {
    // outside.json sits next to the data folder, so "../outside" names a real file.
    ASSERT_TRUE(std::filesystem::exists(HS_TEST_DIR "/fixtures/assets/outside.json"));
    // This too names the existing file, so the refusal rests on the form of the address and not on
    // a missing target.
    const std::string absolute = std::string(HS_TEST_DIR) + "/fixtures/assets/outside";
    struct Case {
        std::string address;
        const char* reason;
    };
    // Each case breaks one rule on the form of an address. The last one passes its length because
    // a plain literal would end at the NUL: ten characters of "maps/house", the NUL and the x make
    // 12.
    const Case cases[] = {
        {"../outside", "it leaves the data folder (\"..\")"},
        {"maps/../../outside", "it leaves the data folder (\"..\")"},
        {absolute, "it is absolute; give it relative to the data folder"},
        {"maps\\house", "it uses '\\'; separate folders with '/'"},
        {"C:/outside", "it starts with a drive letter; give it relative to the data folder"},
        {"", "it is empty"},
        {"maps//house", "it has an empty or \".\" folder name"},
        {"./maps/house", "it has an empty or \".\" folder name"},
        {std::string("maps/house\0x", 12), "it contains a NUL character"},
    };
    LogCapture log;
    AssetDatabase database(kDataFolder);
    Completions done;
    for (const auto& c : cases) database.LoadAsync(c.address, done.For(c.address));
    database.Update();
    ASSERT_EQ(done.entries.size(), std::size(cases));
    // Completions arrive in request order, so entry i belongs to case i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(done.entries[i].succeeded) << cases[i].address;
        EXPECT_EQ(done.entries[i].error,
                  "asset address \"" + cases[i].address + "\" refused: " + cases[i].reason);
        EXPECT_FALSE(database.IsLoaded(cases[i].address));
    }
    // One logged error per refused address, no more and no fewer.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(cases)));
}

// Designer files written to do harm, or broken by accident: each is refused with lines naming it,
// never a crash, and nothing outside the data folder is read.
TEST(AssetDatabaseTest, HostileFilesAreRefusedWithLinesNamingThem) {
    namespace fs = std::filesystem;
    const TempFolder temp("asset-db-test");
    // The data folder is made one level below the root, which leaves room for a file that exists
    // beside it but outside it.
    const fs::path root = temp.path();
    fs::create_directories(root / "data/config");
    // Binary mode writes the text byte for byte, and the unnamed stream closes the file before the
    // database opens it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "data" / name, std::ios::binary) << text;
    };
    // The repeated "c" inside "b" is read before the second "a", which is why its line comes first
    // among those expected.
    write("config/twice.json", R"({"a": 1, "b": {"c": 2, "c": 3}, "a": 4})");
    // 100000 nested arrays are far beyond the limit of 64. Reading must stop at the limit, because
    // following such nesting by recursion could exhaust the stack.
    write("config/deep.json", "{\"names\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // 1e400 is more than a double can hold, about 1.8e308, so valid syntax still fails as an
    // overflow.
    write("config/huge.json", "{\"price\":\n 1e400}");
    std::ofstream(root / "secret.json") << R"({"names": ["leaked"]})";
    // The link's own path stays inside the data folder and its target is valid JSON, so only a
    // check of where the link leads can refuse it.
    fs::create_symlink(root / "secret.json", root / "data/config/link.json");

    AssetDatabase database(root / "data");
    const std::string shown = database.DisplayPath("config/");
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"config/twice.json",
         {shown +
              "twice.json: /b/c: member \"c\" is written twice in this object; only the last one would count",
          shown +
              "twice.json: /a: member \"a\" is written twice in this object; only the last one would count"}},
        {"config/deep.json",
         {shown +
          "deep.json: /names/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
          "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 arrays and objects; the "
          "file cannot be read"}},
        {"config/huge.json", {shown + "huge.json: malformed JSON: number overflow parsing '1e400'"}},
        {"config/link.json", {shown + "link.json: refused: it leads out of the data folder through a link"}},
    };
    for (const Case& c : cases) {
        AssetErrors errors;
        EXPECT_FALSE(database.ReadJson(c.file, errors)) << c.file;
        // The whole list is compared, so an extra line fails the case just as a missing one does.
        EXPECT_EQ(errors.Errors(), c.lines) << c.file;
    }
}

}  // namespace
