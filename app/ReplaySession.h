#pragma once
// --record FILE and --replay FILE around one run of the game. App::Run makes the session, and
// the run calls it at four points: Begin once the store is open (a recording takes the starting
// record, a replay puts the recorded one in place), Hook on the main loop's settings (a recording
// keeps every frame, a replay feeds the recorded ones), and End after the loop, while the store
// is still open (a recording writes FILE, a replay compares the saved record with the recorded
// end). In both the wall clock is the recorded start plus the real time stepped so far, so the
// dates the game saves are the same. A recording is also written every kCheckpointFrames frames
// as a run that has not ended, so a run that crashes can still be replayed up to its last
// checkpoint.
#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "app/ReplayFile.h"

struct MainLoopSettings;

class ReplaySession {
public:
    // This game's version, as a recording names it.
    static std::string GameVersion();
    static constexpr size_t kCheckpointFrames = 1800;  // 30 s at 60 frames a second

    // --replay: reads FILE and checks it can be played on this data and version; null with one
    // line in `error` otherwise.
    static std::unique_ptr<ReplaySession> ForReplay(const std::filesystem::path& file,
                                                    const std::filesystem::path& dataFolder,
                                                    std::string& error);
    // --record: null with one line in `error` when FILE could not be written at the end.
    static std::unique_ptr<ReplaySession> ForRecording(const std::filesystem::path& file, std::string& error);

    bool replaying() const { return _replaying; }
    // A replay's options are the recorded run's, with the given ones' window and save choices.
    LaunchOptions Options(const LaunchOptions& given) const;

    // With the preferences store open on the run's save folder, before the game starts.
    bool Begin(const LaunchOptions& options, const std::filesystem::path& dataFolder,
               const std::filesystem::path& saveFolder, std::string& error);
    void Hook(MainLoopSettings& settings);
    // After the main loop, the store still open: the run's exit code from `code`.
    int End(int code, std::ostream& out, std::ostream& err);

private:
    ReplaySession() = default;
    void DriveClock(float delta);
    // Writes the frames so far as a recording that has not ended; a failure is said once.
    void Checkpoint();

    bool _replaying = false;
    std::filesystem::path _file;
    ReplayFile _replay;
    std::chrono::system_clock::time_point _start;
    double _elapsed = 0.0;  // seconds of real time stepped so far
    bool _checkpointFailed = false;
};
