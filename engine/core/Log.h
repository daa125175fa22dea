#pragma once
// Engine log: every line goes to the current sink (stderr by default). Tests swap the sink
// with LogCapture to read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (the headless runner raises it to Warning).
    static void SetMinimumLevel(LogLevel level);
};

// Collects every log line while alive; restores the previous sink when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    int Count(LogLevel level) const;
    int Count(LogLevel level, std::string_view text) const;  // lines equal to text
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};
