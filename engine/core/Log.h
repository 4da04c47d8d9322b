#pragma once
// The platform log: every line of every layer ends here. Tests swap the sink to capture lines.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

enum class LogLevel { Info, Warning, Error, Assert };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view, const GameObject*)>;

    static void Write(LogLevel level, std::string_view text, const GameObject* context = nullptr);
    // Replaces the sink (an empty one restores the default, which writes to stderr).
    static void SetSink(Sink sink);
    static const Sink& CurrentSink();
    // Where the default sink writes (stderr unless told otherwise; null restores stderr). The
    // terminal front end sends the log to a file, since there the screen is the game.
    static void SetDefaultOutput(std::FILE* out);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Captures every line logged while it lives, then restores the previous sink.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;

private:
    Log::Sink _previous;
    std::vector<LogLine> _lines;
};

}  // namespace Engine
