/*
 * Records a run of the game or plays a recorded one back, with a clock driven by frame times in
 * both cases. A session comes from ForReplay or ForRecording; Begin then sets up or captures the
 * starting state, Hook ties the session to the main loop, and End compares or writes the result.
 * All of it works on one ReplayFile, _replay, which is the source when replaying and is filled
 * frame by frame when recording. Begin must come before the first frame, since it sets the instant
 * from which DriveClock counts.
 */
#include "app/ReplaySession.h"

#include <fstream>
#include <ostream>

#include "app/DataFingerprint.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PrefsStore.h"
#include "sdk/SdkStore.h"

#ifndef HS_VERSION
// ForReplay compares this text exactly, so a recording made with the fallback plays only in a
// build that also reports "0".
#define HS_VERSION "0"
#endif

namespace {
constexpr const char* kRecordKey = "GameData";  // the saved record's key in the store
}

std::string ReplaySession::GameVersion() { return HS_VERSION; }

// Refuses a recording whose version or data differs, because the same input would then lead to
// another game. Nothing in the store is touched here; that waits for Begin. On failure the result
// is null and error says why.
std::unique_ptr<ReplaySession> ReplaySession::ForReplay(const std::filesystem::path& file,
                                                        const std::filesystem::path& dataFolder,
                                                        std::string& error) {
    std::optional<ReplayFile> read = ReplayFile::Read(file, error);
    if (!read) return nullptr;
    const std::string name = file.string();
    if (read->gameVersion != GameVersion()) {
        error = name + " was recorded by version " + read->gameVersion + " of the game, this is version " +
                GameVersion() + ": it would not play the same";
        return nullptr;
    }
    const std::string fingerprint = DataFingerprint::Of(dataFolder);
    if (read->dataFingerprint != fingerprint) {
        error = name + " was recorded on other game data (" + read->dataFingerprint + ", this data is " +
                fingerprint + "): it would not play the same";
        return nullptr;
    }
    std::unique_ptr<ReplaySession> session(new ReplaySession());
    session->_replaying = true;
    session->_file = file;
    session->_replay = std::move(*read);
    return session;
}

std::unique_ptr<ReplaySession> ReplaySession::ForRecording(const std::filesystem::path& file,
                                                           std::string& error) {
    // The file is written when the run ends: a place it cannot go is told now, not after a
    // whole session has been played for nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": a folder, not a file to record into";
        return nullptr;
    }
    const std::filesystem::path probe = file.string() + ".part";  // where Write puts it first
    // A temporary file that was already there is opened for appending, so its contents survive the
    // probe, and it is not removed afterwards. The stream in the test below is closed before the
    // removal.
    const bool existed = std::filesystem::exists(probe, ec);
    if (!std::ofstream(probe, std::ios::binary | std::ios::app)) {
        error = file.string() + ": cannot be written (a folder on its way is missing or read-only)";
        return nullptr;
    }
    if (!existed) std::filesystem::remove(probe, ec);
    std::unique_ptr<ReplaySession> session(new ReplaySession());
    session->_file = file;
    return session;
}

// Starts from the given options, so choices such as the folders, headless and the screenshot
// remain those of this start. Whatever shapes the game itself is taken from the recording.
LaunchOptions ReplaySession::Options(const LaunchOptions& given) const {
    LaunchOptions options = given;
    const ReplayFile::Launch& l = _replay.launch;
    options.command = l.command == "match" ? LaunchOptions::Command::Match : LaunchOptions::Command::Play;
    options.sandbox = l.sandbox;
    options.popup = l.popup;
    options.map = l.map;
    options.level = l.level;
    options.skill = l.skill;
    options.clockOffsetHours = l.clockOffsetHours;
    options.autoplay = l.autoplay;
    options.levels = l.levels;
    options.role = l.role == "hunter" ? LaunchOptions::Role::Hunter : LaunchOptions::Role::Hider;
    options.collectMode = l.collectMode;
    options.seed = _replay.seed;
    // Drops a frame limit given on the command line, as the recorded timeline sets the length;
    // Hook does the same to the loop's settings.
    options.frames = 0;
    return options;
}

// Replaying puts the recorded starting state into the store, the services and the clock; recording
// copies the same things out of them. Both branches must cover the same fields, or a replay would
// start from a different state than its recording.
bool ReplaySession::Begin(const LaunchOptions& options, const std::filesystem::path& dataFolder,
                          const std::filesystem::path& saveFolder, std::string& error) {
    PrefsStore& store = PrefsStore::Instance();
    if (_replaying) {
        // Empties the store that is currently open, since a leftover key that the recording lacks
        // could change the run. Its previous contents are replaced by the recorded ones.
        store.DeleteAll();
        for (const auto& [key, value] : _replay.prefs) {
            // The variant holds one alternative, so one of these three tests succeeds and the key
            // keeps its type.
            if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        if (!store.Save()) {
            error = "the recorded starting record cannot be stored: " + store.LastError();
            return false;
        }
        SdkStore services(saveFolder);
        if (!services.LastError().empty()) {
            error = services.LastError();
            return false;
        }
        for (const auto& [key, value] : _replay.serviceMeta) services.SetMeta(key, value);
        services.ReplaceConfig(SdkStore::ConfigSet::Fetched, _replay.configFetched);
        services.ReplaceConfig(SdkStore::ConfigSet::Active, _replay.configActive);
        _start = std::chrono::system_clock::time_point(std::chrono::milliseconds(_replay.clockStartMs));
        Clock::SetLocalOffsetMinutes(_replay.localOffsetMinutes);
    } else {
        ReplayFile& r = _replay;
        r.gameVersion = GameVersion();
        r.dataFingerprint = DataFingerprint::Of(dataFolder);
        // The seed is read at this moment; a reseed from outside after Begin would not be in the
        // file.
        r.seed = Random::Seed();
        r.launch.command = options.command == LaunchOptions::Command::Match ? "match" : "play";
        r.launch.sandbox = options.sandbox;
        r.launch.popup = options.popup;
        r.launch.map = options.map;
        r.launch.level = options.level;
        r.launch.skill = options.skill;
        r.launch.clockOffsetHours = options.clockOffsetHours;
        r.launch.autoplay = options.autoplay;
        r.launch.levels = options.levels;
        r.launch.role = options.role == LaunchOptions::Role::Hunter ? "hunter" : "hider";
        r.launch.collectMode = options.collectMode;
        for (const std::string& key : store.Keys())
            if (auto value = store.Get(key)) r.prefs.emplace_back(key, *value);
        // When no services' records can be opened, the three lists stay empty, and the replay then
        // sets empty config lists.
        if (auto services = SdkStore::OpenForReading(saveFolder); services && services->IsOpen()) {
            r.serviceMeta = services->AllMeta();
            r.configFetched = services->Config(SdkStore::ConfigSet::Fetched);
            r.configActive = services->Config(SdkStore::ConfigSet::Active);
        }
        // Whole milliseconds: the replay starts from exactly the instant written down.
        const auto now =
            std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        r.clockStartMs = now.time_since_epoch().count();
        _start = now;
        // The offset is taken once and then fixed, so a daylight saving change during the run does
        // not move local time, and the replay gets the same offset in any time zone.
        r.localOffsetMinutes = Clock::LocalOffsetMinutes(now);
        Clock::SetLocalOffsetMinutes(r.localOffsetMinutes);
    }
    _elapsed = 0.0;
    Clock::Set(_start);
    return true;
}

// Sets the clock from _start and the summed time, not by stepping the previous instant, so
// rounding to the clock's ticks does not add up. After deltas of 0.5 and 0.25 it shows _start plus
// 0.75 seconds. The same deltas in the same order give the same instants in a replay.
void ReplaySession::DriveClock(float delta) {
    _elapsed += static_cast<double>(delta);
    Clock::Set(_start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(_elapsed)));
}

// The settings keep a pointer to _replay.frames and callbacks that hold this session, so it must
// outlive the loop.
void ReplaySession::Hook(MainLoopSettings& settings) {
    if (_replaying) {
        settings.timeline = &_replay.frames;
        settings.frames = 0;
        settings.onFrame = [this](const TimelineFrame& frame) { DriveClock(frame.delta); };
    } else {
        settings.onFrame = [this](const TimelineFrame& frame) {
            // The frame is stored first, so a checkpoint made below already contains it.
            _replay.frames.push_back(frame);
            DriveClock(frame.delta);
            if (_replay.frames.size() % kCheckpointFrames == 0) Checkpoint();
        };
    }
}

// Writes all frames so far, marked as unfinished for just the length of the write. The flag goes
// back to true so that End writes a finished recording. A failure does not stop the run.
void ReplaySession::Checkpoint() {
    _replay.finished = false;
    std::string error;
    // Write stands first in the condition, so later checkpoints are still attempted after a
    // failure; only the warning is limited to one.
    if (!_replay.Write(_file, error) && !_checkpointFailed) {
        _checkpointFailed = true;
        Log::Warning("the recording's checkpoint could not be written: " + error);
    }
    _replay.finished = true;
}

// Reads the saved record, then gives the clock and time zone back to the system in both modes. A
// nonzero code from the run is kept; a mismatch or failed write turns 0 into 1.
int ReplaySession::End(int code, std::ostream& out, std::ostream& err) {
    const std::string record = PrefsStore::Instance().GetString(kRecordKey);
    Clock::UseSystemClock();
    Clock::UseSystemTimeZone();
    if (_replaying) {
        if (!_replay.finished) {
            out << "replay: " << _replay.frames.size()
                << " frames played; the recording stops there (its run "
                << "never ended, so there is no saved record to compare)\n";
            return code;
        }
        // The texts are compared exactly, so even a different order of members in the record
        // counts as a difference.
        if (record != _replay.endRecord) {
            err << "hideseek: replay of " << _file.string()
                << ": the saved record differs from the recorded run's\n";
            return code != 0 ? code : 1;
        }
        out << "replay: " << _replay.frames.size()
            << " frames played; the saved record matches the recorded run\n";
        return code;
    }
    // The finished flag is true here, so this write includes the end record and replaces the last
    // checkpoint.
    _replay.endRecord = record;
    std::string error;
    if (!_replay.Write(_file, error)) {
        err << "hideseek: the recording could not be written: " << error << "\n";
        return code != 0 ? code : 1;
    }
    out << "recorded " << _replay.frames.size() << " frames to " << _file.string() << "\n";
    return code;
}
