// --record and --replay: a run in the window (SDL's dummy driver, pushed SDL events) recorded,
// then played back headless to the same saved record; replay files that cannot be trusted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "app/SaveDump.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/sdl/PlayerLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/match/GameController.h"
#include "game/ui/PopupSetting.h"
#include "sdk/AdCard.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The saved record in a save folder, as the game wrote it.
std::string SavedRecord(const fs::path& folder) {
    PrefsStore store(folder);
    return store.GetString("GameData");
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        data = root / "data";
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
        fs::create_directories(root / "recorded");
    }
    void TearDown() override {
        MainLoop::SetWindowedDriver(nullptr);
        Application::SetHeadless(true);
        Screen::SetNativeSize(1080, 2340);
    }

    int Run(std::vector<std::string> args, std::string* err = nullptr) {
        args.insert(args.end(), {"--data-dir", data.string()});
        auto parsed = LaunchOptions::Parse(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        testing::internal::CaptureStderr();
        const int code = App::Run(parsed.options, HS_SOURCE_DIR);
        const std::string text = testing::internal::GetCapturedStderr();
        if (err) *err = text;
        return code;
    }

    static void Push(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    // The player's loop on SDL's dummy drivers, on virtual time: the window a scripted driver plays.
    static std::unique_ptr<PlayerLoop> OpenDummyWindow(Engine& engine, const MainLoopSettings& given) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        MainLoopSettings settings = given;
        settings.fixedStep = true;
        std::string error;
        return PlayerLoop::Open(engine, settings, error);
    }

    // The player's loop as the executable runs it, on the dummy driver, with a player's hands:
    // once the settings popup shows, Tab to the sound switch and press it, then Esc, then close
    // the window.
    static int ScriptedWindow(Engine& engine, const MainLoopSettings& given) {
        auto loop = OpenDummyWindow(engine, given);
        if (!loop) return kNoDisplay;
        int ready = -1;
        for (int frame = 0; loop->Frame(); ++frame) {
            if (ready < 0 && PopupSetting::Instance() && !AdCard::Current()) ready = frame + 60;
            if (ready < 0) continue;
            const int t = frame - ready;
            if (t == 0) Push(SDL_KEYDOWN, SDLK_TAB);
            if (t == 1) Push(SDL_KEYUP, SDLK_TAB);
            if (t == 3) Push(SDL_KEYDOWN, SDLK_RETURN);
            if (t == 5) Push(SDL_KEYUP, SDLK_RETURN);
            if (t == 10) Push(SDL_KEYDOWN, SDLK_ESCAPE);
            if (t == 11) Push(SDL_KEYUP, SDLK_ESCAPE);
            if (t == 40) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            if (frame > 5000) break;
        }
        return loop->Finish();
    }
    // A new player's first minute, by finger and keys: the consent question answered, Play
    // tapped, the level's match assembled and the hider walked with W, then the window closed.
    static void Tap(const char* path) {
        const Vec2 at = RectTransform::Of(UiQuery::Find(path))->ScreenRect().center();
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 3;
            e.tfinger.x = at.x / static_cast<float>(Screen::nativeWidth());
            e.tfinger.y = 1.f - at.y / static_cast<float>(Screen::nativeHeight());
            SDL_PushEvent(&e);
        }
    }
    static int ScriptedMatch(Engine& engine, const MainLoopSettings& given) {
        auto loop = OpenDummyWindow(engine, given);
        if (!loop) return kNoDisplay;
        int shown = 0, step = 0, hiding = -1;
        for (int frame = 0; loop->Frame() && frame < 6000; ++frame) {
            // A thumb waits for a control to have settled (a second) before it taps.
            const char* control = step == 0 ? "PopupConsent/Agree" : "MainScreen/Play";
            if (step < 2) {
                const bool ready = UiQuery::IsVisible(control) && !AdCard::Current();
                shown = ready ? shown + 1 : 0;
                if (shown == 60) {
                    Tap(control);
                    ++step;
                    shown = 0;
                }
                continue;
            }
            auto c = GameController::Instance();
            if (hiding < 0 && c && c->CurrentStateName() == "GameControllerHidingState") hiding = frame;
            if (hiding < 0) continue;
            if (frame == hiding + 60) Push(SDL_KEYDOWN, SDLK_w);
            if (frame == hiding + 120) Push(SDL_KEYUP, SDLK_w);
            if (frame == hiding + 200) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
        return loop->Finish();
    }
    // A run in the window that outlives one checkpoint: just after it, the recording as it then
    // stood is copied aside (what a crash would leave), and the window closes.
    static inline fs::path recording, checkpointCopy;
    static int ScriptedPastACheckpoint(Engine& engine, const MainLoopSettings& given) {
        auto loop = OpenDummyWindow(engine, given);
        if (!loop) return kNoDisplay;
        for (int frame = 1; loop->Frame() && frame < 2500; ++frame) {
            if (frame == static_cast<int>(ReplaySession::kCheckpointFrames) + 5) {
                fs::copy_file(recording, checkpointCopy, fs::copy_options::overwrite_existing);
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
        return loop->Finish();
    }
    static constexpr int kNoDisplay = 3;

    TempFolder temp{"hideseek-replay"};
    fs::path root, data;
};

TEST_F(ReplayTest, ARecordedWindowedRunReplaysHeadlessToTheSameSavedRecord) {
    MainLoop::SetWindowedDriver(&ScriptedWindow);
    const fs::path file = root / "run.replay";
    ASSERT_EQ(Run({"--sandbox", "popups", "--popup", "setting", "--seed", "11", "--save-dir",
                   (root / "recorded").string(), "--record", file.string()}),
              0);
    const std::string recorded = SavedRecord(root / "recorded");
    ASSERT_FALSE(recorded.empty());
    std::string error;
    auto replay = ReplayFile::Read(file, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->endRecord, recorded);
    EXPECT_EQ(replay->seed, 11u);
    size_t keys = 0;
    for (const TimelineFrame& f : replay->frames) keys += f.events.size();
    EXPECT_GE(keys, 6u) << "Tab, Enter and Esc, down and up";
    ASSERT_FALSE(replay->frames.empty());
    ASSERT_FALSE(replay->frames.front().notices.empty()) << "the window's size comes first";
    EXPECT_EQ(replay->frames.front().notices.front().kind, PlatformNotice::Kind::Resize);

    // The sound switch was pressed in the window: the record says so, and so must the replay's.
    MainLoop::SetWindowedDriver(nullptr);
    const fs::path replayed = root / "replayed";
    ASSERT_EQ(Run({"--replay", file.string(), "--headless", "--save-dir", replayed.string()}, &error), 0)
        << error;
    EXPECT_EQ(SavedRecord(replayed), recorded);

    // Without its input the same start ends elsewhere, and the replay says so.
    for (TimelineFrame& f : replay->frames) f.events.clear();
    const fs::path handless = root / "handless.replay";
    ASSERT_TRUE(replay->Write(handless, error)) << error;
    EXPECT_EQ(Run({"--replay", handless.string(), "--headless"}, &error), 1);
    EXPECT_NE(error.find("differs"), std::string::npos) << error;
}

// A first start through the consent popup into a match, recorded in the window, replays headless
// to the same saved record.
TEST_F(ReplayTest, ARecordedFirstStartThroughAPopupAndAMatchReplaysToTheSameRecord) {
    MainLoop::SetWindowedDriver(&ScriptedMatch);
    const fs::path file = root / "match.replay";
    ASSERT_EQ(Run({"--seed", "5", "--save-dir", (root / "recorded").string(), "--record", file.string()}), 0);
    MainLoop::SetWindowedDriver(nullptr);
    const std::string recorded = SavedRecord(root / "recorded");
    const auto record = nlohmann::json::parse(recorded, nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["user"]["isConsentUpdated"], true) << "the popup was answered";
    const fs::path replayed = root / "replayed";
    std::string error;
    ASSERT_EQ(Run({"--replay", file.string(), "--headless", "--save-dir", replayed.string()}, &error), 0)
        << error;
    EXPECT_EQ(SavedRecord(replayed), recorded);
}

// A recording is written as it goes, so a run that never ends (a crash) can still be replayed up to
// its last checkpoint; such a replay says it has no end to compare.
TEST_F(ReplayTest, ARunThatNeverEndedReplaysUpToItsLastCheckpoint) {
    MainLoop::SetWindowedDriver(&ScriptedPastACheckpoint);
    recording = root / "long.replay";
    checkpointCopy = root / "crashed.replay";
    ASSERT_EQ(Run({"--sandbox", "popups", "--popup", "setting", "--seed", "4", "--save-dir",
                   (root / "recorded").string(), "--record", recording.string()}),
              0);
    MainLoop::SetWindowedDriver(nullptr);
    std::string error;
    auto crashed = ReplayFile::Read(checkpointCopy, error);
    ASSERT_TRUE(crashed) << error;
    EXPECT_FALSE(crashed->finished);
    EXPECT_EQ(crashed->frames.size(), ReplaySession::kCheckpointFrames);
    EXPECT_EQ(crashed->ToJson().find("endRecord"), std::string::npos);
    auto ended = ReplayFile::Read(recording, error);
    ASSERT_TRUE(ended) << error;
    EXPECT_TRUE(ended->finished);
    EXPECT_GT(ended->frames.size(), ReplaySession::kCheckpointFrames);

    testing::internal::CaptureStdout();
    const int code = Run({"--replay", checkpointCopy.string(), "--headless"}, &error);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << error;
    EXPECT_NE(out.find("1800 frames played; the recording stops there"), std::string::npos) << out;
}

TEST_F(ReplayTest, AReplayOfOtherDataOrAnotherVersionSaysSoAndDoesNotRun) {
    ReplayFile r;
    r.gameVersion = "1.0";
    r.dataFingerprint = "fnv1a64:0000000000000000";
    r.frames.resize(3, TimelineFrame{1.f / 60.f, {}, {}});
    std::string error;
    const fs::path otherData = root / "other-data.replay";
    ASSERT_TRUE(r.Write(otherData, error));
    std::string err;
    EXPECT_EQ(Run({"--replay", otherData.string(), "--headless"}, &err), 2);
    EXPECT_NE(err.find("other game data"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    r.gameVersion = "0.1-old";
    const fs::path otherVersion = root / "old.replay";
    ASSERT_TRUE(r.Write(otherVersion, error));
    EXPECT_EQ(Run({"--replay", otherVersion.string(), "--headless"}, &err), 2);
    EXPECT_NE(err.find("version 0.1-old"), std::string::npos) << err;

    // A save folder that holds a save is never filled with a replay's.
    fs::create_directories(root / "player");
    { PrefsStore store(root / "player"); }
    EXPECT_EQ(Run({"--replay", otherVersion.string(), "--headless", "--save-dir", (root / "player").string()},
                  &err),
              2);
}

TEST_F(ReplayTest, ABrokenOrHostileReplayIsRefusedInOneLineNamingTheProblem) {
    const std::string good = ReadText(fs::path(HS_SOURCE_DIR) / "fuzz/corpus/Replay/short_run.json");
    std::string error;
    auto parsed = ReplayFile::Parse(good, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->frames.size(), 3u);
    EXPECT_EQ(parsed->frames[2].events.size(), 6u);
    // What it reads, it writes back the same.
    auto again = ReplayFile::Parse(parsed->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), parsed->ToJson());

    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\":", "not JSON"},
        {"another kind of file", with("hideseek-replay", "something-else"), "/format"},
        {"a later format", with("\"formatVersion\":1", "\"formatVersion\":2"), "/formatVersion"},
        {"a negative frame time", with("\"d\":0.017", "\"d\":-0.017"), "/frames/1/d"},
        {"a frame time of an hour", with("\"d\":0.017", "\"d\":3600"), "/frames/1/d"},
        {"an event kind that does not exist", with("{\"k\":3,\"key\":9}", "{\"k\":99,\"key\":9}"),
         "/frames/1/e/0/k"},
        {"a key code past the keyboard", with("{\"k\":3,\"key\":9}", "{\"k\":3,\"key\":100000}"),
         "/frames/1/e/0/key"},
        {"a pointer far off any screen", with("\"x\":270.0", "\"x\":1e300"), "/frames/1/e/1/x"},
        {"a screen of a million pixels", with("\"w\":540", "\"w\":1000000"), "/frames/0/n/0/w"},
        {"a stored value of no known kind", with("\"int\",3", "\"blob\",3"), "/startRecord/prefs/1/1"},
        {"a command the game would not run", with("\"command\":\"play\"", "\"command\":\"dump-save\""),
         "/launch/command"},
        {"a side the match does not have",
         with("\"command\":\"play\"", "\"command\":\"play\",\"role\":\"judge\""), "/launch/role"},
        {"no frames", with("\"frames\":", "\"frame\":"), "\"frames\" is missing"},
        {"frames that are not a list",
         with("\"frames\":[{\"d\":0.016666668", "\"frames\":7,\"old\":[{\"d\":0.016666668"), "/frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReplayFile::Parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }

    // From a file: the error names it.
    for (const fs::path& file : {root / "missing.replay", root}) {
        EXPECT_FALSE(ReplayFile::Read(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::ofstream(root / "broken.replay") << "{\"format\": \"hideseek-replay\"";
    EXPECT_FALSE(ReplayFile::Read(root / "broken.replay", error));
    EXPECT_NE(error.find("broken.replay"), std::string::npos) << error;
    std::string err;
    EXPECT_EQ(Run({"--replay", (root / "broken.replay").string(), "--headless"}, &err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A recording is written when the run ends; a place it cannot go is refused before anything is
// played, so no session is played for a file that is then lost.
TEST_F(ReplayTest, ARecordingWithNowhereToGoIsRefusedBeforeTheRunStarts) {
    fs::create_directories(root / "a-folder");
    for (const fs::path& file : {root / "a-folder", root / "no-such-folder" / "run.replay"}) {
        SCOPED_TRACE(file.string());
        std::string err;
        EXPECT_EQ(Run({"--headless", "--frames", "5", "--save-dir", (root / "recorded").string(), "--record",
                       file.string()},
                      &err),
                  2);
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(PrefsStore(root / "recorded").HasKey("GameData")) << "nothing was played";
    }
}
}  // namespace
