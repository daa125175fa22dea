/*
 * Sends log lines to a replaceable sink or, when none is set, to stderr with a level prefix. The
 * sink and minimum level are shared by the whole process. LogCapture installs a sink that stores
 * lines in the capture and puts the earlier sink back when destroyed, so nested captures must end
 * in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);  // captures see every level
        return;
    }
    // Filters the stderr path alone: with Warning as the minimum, Info (0 < 1) is dropped.
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
    // A string_view need not end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address while installed. The text is
    // copied because the view may not outlive the call.
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : _lines) n += line.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.level == level && line.text == text;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
