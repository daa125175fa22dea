/*
 * Turns the command line into a checked set of options, or into one error text. A single parser
 * holds the table of commands and options, from which both the parsing and the help come. Parse
 * copies the parsed values into the options and tests which of them may go together, returning at
 * the first failure. The order counts: later checks read fields filled earlier, such as the
 * command, the sandbox and the autoplay flag. A failed parse carries default options, so the error
 * must be looked at first.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/platform/CommandLine.h"

namespace {

using Kind = CommandLine::ValueKind;
// This comes to 87,840,000 hours. App::RunGame multiplies the offset by 3600 and rounds it to
// int64_t seconds; at this limit that is about 3.2e11, well within the type.
constexpr double kMaxClockOffsetHours = 24.0 * 366.0 * 10000.0;

// The lambda runs once, on the first call, and the static keeps the table alive, so the returned
// reference stays valid for later calls to Parse and Help.
const CommandLine& Parser() {
    static const CommandLine parser = [] {
        CommandLine line("hideseek", "A 3D hide-and-seek game with disguises.");
        // Parse looks these names up again as plain strings, and the compiler does not tie the two
        // together: a name changed here must be changed there too.
        line.AddCommand({"check-assets", "validate every designer data file and exit"})
            .AddCommand({"dump-save", "print the stored preferences and exit"})
            .AddCommand({"events", "list the recorded analytics events and exit"})
            .AddCommand({"notifications", "list the scheduled notifications and exit"})
            .AddCommand(
                {"remote-config", "print the active remote configuration and the last fetch and exit"})
            .AddCommand({"match", "play one classic match with the autopilot (--map NAME [--role hunter])"})
            .AddOption({"headless", Kind::None, "", "run without a window, GPU or audio, on a virtual clock"})
            .AddOption({"frames", Kind::NonNegativeInteger, "N", "quit after N frames (0: run until quit)"})
            .AddOption({"seed", Kind::UInt32, "N", "seed the random generator (default: from the clock)"})
            .AddOption(
                {"save-dir", Kind::String, "DIR", "keep the save in DIR (default: the per-user folder)"})
            .AddOption({"data-dir", Kind::String, "DIR", "read designer data from DIR (default: assets/)"})
            .AddOption({"screenshot", Kind::String, "FILE.png", "write the last frame to FILE.png"})
            .AddOption({"sandbox", Kind::String, "NAME", "open the sandbox scene NAME instead of the game"})
            .AddOption({"map", Kind::String, "NAME", "play the map NAME instead of the level's own"})
            .AddOption({"popup", Kind::String, "NAME",
                        "--sandbox popups and rewards: the popup to show (setting, daily, ...)"})
            .AddOption({"name", Kind::String, "PREFIX", "events: only those whose name starts with PREFIX"})
            .AddOption({"level", Kind::NonNegativeInteger, "N",
                        "match: the level to play (default: the map's first)"})
            .AddOption({"skill", Kind::String, "P",
                        "match, autoplay: chance in [0, 1] the autopilot hides where its prop fits, stands "
                        "still when "
                        "the collect hunter comes near (--mode collect), or the hunter's chance of a hider "
                        "next (0.8)"})
            .AddOption({"mode", Kind::String, "MODE",
                        "match: classic (default) or collect (run the stars past the patrolling hunter)"})
            .AddOption(
                {"role", Kind::String, "ROLE",
                 "match: hider (default) or hunter; the hunter's --skill is its chance of a hider next"})
            .AddOption(
                {"autoplay", Kind::None, "",
                 "the game plays itself through its screens, level after level, and prints a line each"})
            .AddOption({"levels", Kind::NonNegativeInteger, "N", "autoplay: the levels to play (10)"})
            .AddOption(
                {"shots", Kind::String, "DIR",
                 "autoplay: write <level>-<phase>.png into DIR at each screen and phase (needs the window)"})
            .AddOption({"all", Kind::None, "", "dump-save: print every key of the store, backups included"})
            .AddOption(
                {"clock-offset", Kind::String, "HOURS",
                 "move the wall clock by HOURS (may be negative or a fraction): tomorrow's rewards now"})
            .AddOption({"record", Kind::String, "FILE",
                        "save the seed, the starting record and every frame's input to FILE"})
            .AddOption({"replay", Kind::String, "FILE",
                        "play the run recorded in FILE again (with --headless: without a window)"})
            .AddOption({"help", Kind::None, "", "print this help and exit"});
        return line;
    }();
    return parser;
}

// Compares the last four characters without regard to case, so "Shot.PNG" passes and "shot.jpg"
// does not. The size test comes first because substr with a wrapped-around start would throw.
bool EndsWithPng(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold in a non-ASCII file name.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

}  // namespace

LaunchOptions::ParseResult LaunchOptions::Parse(const std::vector<std::string>& args) {
    const CommandLine::Result parsed = Parser().Parse(args);
    // Errors the parser finds itself are passed on unchanged, before the values are read.
    if (!parsed.Ok()) return {{}, parsed.error};
    const CommandLine::Values& values = parsed.values;

    LaunchOptions options;
    const std::string& command = values.CommandName();
    // With no command given, none of these comparisons match and the field keeps its default.
    if (command == "check-assets") options.command = Command::CheckAssets;
    if (command == "dump-save") options.command = Command::DumpSave;
    if (command == "events") options.command = Command::Events;
    if (command == "notifications") options.command = Command::Notifications;
    if (command == "remote-config") options.command = Command::RemoteConfig;
    if (command == "match") options.command = Command::Match;
    options.help = values.Has("help");
    options.all = values.Has("all");
    options.headless = values.Has("headless");
    options.frames = values.Number("frames");
    // Set only when given, so that App::RunGame can tell a missing seed, which it takes from the
    // clock, from an explicit --seed 0.
    if (values.Has("seed")) options.seed = static_cast<uint32_t>(values.Number("seed"));
    options.saveDir = values.Text("save-dir");
    options.dataDir = values.Text("data-dir");
    options.screenshot = values.Text("screenshot");
    options.sandbox = values.Text("sandbox");
    options.map = values.Text("map");
    options.eventName = values.Text("name");

    // The clamp works on 64 bits, before the narrowing: 5000000000 becomes 1000000 instead of
    // wrapping to an unrelated int32_t.
    options.level = static_cast<int32_t>(std::min<uint64_t>(values.Number("level"), 1000000));
    if (values.Has("skill")) {
        const std::string text = values.Text("skill");
        char* end = nullptr;
        const double skill = std::strtod(text.c_str(), &end);
        // An end pointer still at the start means no number was read, as with an empty text; one
        // short of the terminator means trailing characters, as in "80%". The range is written as
        // a negation so that "nan", which fails every comparison, is refused as well.
        if (end == text.c_str() || *end != '\0' || !(skill >= 0.0 && skill <= 1.0))
            return {{}, "--skill needs a number from 0 to 1, got '" + text + "'"};
        options.skill = static_cast<float>(skill);
    }
    if (values.Has("clock-offset")) {
        const std::string text = values.Text("clock-offset");
        char* end = nullptr;
        // Reads signs and fractions: "-1.5" gives -1.5, which App::RunGame turns into -5400
        // seconds. The negated limit in the test below refuses "nan" as well as "inf".
        const double hours = std::strtod(text.c_str(), &end);
        // Ten thousand years either way is far past any date a save can hold.
        if (end == text.c_str() || *end != '\0' || !(std::abs(hours) <= kMaxClockOffsetHours))
            return {{}, "--clock-offset needs a number of hours, got '" + text + "'"};
        options.clockOffsetHours = hours;
    }
    if (values.Has("mode")) {
        // Lower-cased in a copy, so "Collect" is accepted while the error message still quotes
        // what was typed.
        std::string mode = values.Text("mode");
        std::transform(mode.begin(), mode.end(), mode.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (mode != "classic" && mode != "collect")
            return {{}, "--mode needs classic or collect, got '" + values.Text("mode") + "'"};
        if (options.command != Command::Match) return {{}, "--mode is for the match command"};
        options.collectMode = mode == "collect";
    }
    // The map was copied above, so this sees its final value; an empty name counts as a missing
    // one.
    if (options.command == Command::Match && options.map.empty()) return {{}, "match needs --map NAME"};
    if (values.Has("role")) {
        const std::string role = values.Text("role");
        if (options.command != Command::Match) return {{}, "--role is for the match command"};
        // Unlike --mode, the role is compared as typed: "Hunter" with a capital is refused.
        if (role == "hunter")
            options.role = Role::Hunter;
        else if (role != "hider")
            return {{}, "--role needs hider or hunter, got '" + role + "'"};
        // Has limits this rule to a level that was typed; without --level the choice is left to
        // the match.
        if (options.role == Role::Hunter && values.Has("level") && options.level == 1)
            return {{}, "--role hunter: level 1 is always played as hider; pick another --level"};
    }
    // Stands after both blocks because it needs the mode and the role settled, whichever came
    // first on the command line.
    if (options.collectMode && options.role == Role::Hunter)
        return {{}, "--mode collect is played as hider; --role hunter is for classic matches"};
    // Only the match and the map sandbox choose a map; elsewhere the flag would be dropped unseen.
    if (values.Has("map") && options.command != Command::Match && options.sandbox != "map")
        return {{}, "--map is for the match command and --sandbox map; the game plays the level's own map"};
    if (values.Has("all") && options.command != Command::DumpSave) return {{}, "--all is for dump-save"};
    // Must be set before the checks below, which use it to decide whether --skill, --levels and
    // --shots belong to this run.
    options.autoplay = values.Has("autoplay");
    if (values.Has("level") && options.command != Command::Match)
        return {{}, "--level is for the match command"};
    if (values.Has("skill") && options.command != Command::Match && !options.autoplay)
        return {{}, "--skill is for the match command and --autoplay"};
    if (values.Has("levels") || values.Has("shots")) {
        if (!options.autoplay) return {{}, "--levels and --shots are for --autoplay"};
    }
    if (options.autoplay) {
        if (options.command != Command::Play || !options.sandbox.empty())
            return {{}, "--autoplay plays the game itself: no subcommand and no --sandbox"};
        if (values.Has("levels")) {
            const uint64_t levels = values.Number("levels");
            // Tested while still 64 bits wide, so the cast below cannot overflow. Zero is refused
            // here; without --levels the field keeps its default.
            if (levels < 1 || levels > 100000) return {{}, "--levels needs a number from 1 to 100000"};
            options.levels = static_cast<int32_t>(levels);
        }
        // Stays empty outside autoplay. A folder here also makes App::RunWithOpenStore switch the
        // main loop to a fixed step.
        options.shotsDir = values.Text("shots");
        // Pictures need the renderer: the headless runner draws nothing.
        if (!options.shotsDir.empty() && options.headless)
            return {{}, "--shots draws the screens: leave out --headless (use xvfb-run without a display)"};
    }
    options.popup = values.Text("popup");
    if (values.Has("popup") && options.sandbox != "rewards" && options.sandbox != "popups")
        return {{}, "--popup is for --sandbox popups and --sandbox rewards"};

    options.record = values.Text("record");
    options.replay = values.Text("replay");
    // App::Run looks at the replay first and at the recording only in its else branch, so with
    // both given the recording would be skipped.
    if (values.Has("record") && values.Has("replay")) return {{}, "--record and --replay cannot go together"};
    // --mode, --role and --shots are not in the list because their own checks above already demand
    // the match command or --autoplay, and a replay refuses both. Flags about the surroundings,
    // such as --headless, --save-dir and --data-dir, remain allowed.
    if (values.Has("replay")) {
        // The recorded run's own choices are in the file; a flag here would make another run.
        for (const char* flag : {"seed", "map", "level", "skill", "sandbox", "popup", "clock-offset",
                                 "frames", "autoplay", "levels"})
            if (values.Has(flag))
                return {{}, std::string("--replay plays the run as it was recorded: drop --") + flag};
        if (!command.empty())
            return {{}, "--replay plays the run as it was recorded: drop the command " + command};
    }
    // Sandboxes pass this test, since they run under the Play command; the commands that print
    // something and exit do not.
    if (values.Has("record") && options.command != Command::Play && options.command != Command::Match)
        return {{}, "--record is for the game and the match command"};
    // The renderer writes PNG only; any other name would give a PNG under a misleading name.
    if (values.Has("screenshot") && !EndsWithPng(values.Text("screenshot"))) {
        return {{}, "--screenshot needs a file name ending in .png, got '" + values.Text("screenshot") + "'"};
    }
    // The one return with an empty error: the options have passed the checks above.
    return {options, {}};
}

LaunchOptions::ParseResult LaunchOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name; with no further arguments the list is empty
    // and the other overload parses that.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

std::string LaunchOptions::Help() { return Parser().Help(); }
