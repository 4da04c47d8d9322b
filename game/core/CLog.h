#pragma once
// The game's logging front end: each line is headed by the calling class's name and may carry a
// colour name or hex code. The caller is taken from the call site, so plain calls read
//   CLog::Info("loaded");  CLog::Error("missing clip", "orange");
#include <source_location>
#include <string>
#include <string_view>

#include "game/core/ColorLog.h"

namespace Engine { class GameObject; }

namespace Kalvo {

enum class ELogType { Info, Warning, Error, Assert };

class CLog {
public:
    using Where = std::source_location;

    static void Info(std::string_view message, Where at = Where::current());
    static void Info(std::string_view message, std::string_view color, Where at = Where::current());
    static void Info(std::string_view message, const Engine::GameObject* pingObj, Where at = Where::current());
    static void Info(std::string_view message, std::string_view color, const Engine::GameObject* pingObj,
                     Where at = Where::current());
    static void Trace(std::string_view message, Where at = Where::current());
    static void Warning(std::string_view message, std::string_view color = {}, Where at = Where::current());
    static void Error(std::string_view message, std::string_view color = {}, Where at = Where::current());
    static void Error(std::string_view message, std::string_view color, const Engine::GameObject* pingObj,
                      Where at = Where::current());

    // Every colour name followed by " The quick brown fox" in that colour.
    static void TestPrint(Where at = Where::current());

    // Gives every line of `className` a default colour (the class's hint); call once at start-up.
    static void SetClassHint(std::string_view className, std::string_view color);

    // The text of one line as it would be logged (no platform call).
    static std::string Format(std::string_view message, std::string_view color, ELogType type,
                              const Engine::GameObject* context, std::string_view callerSignature);

private:
    static void LogInternal(std::string_view message, std::string_view color, ELogType type,
                            const Engine::GameObject* context, const Where& at);
};

}  // namespace Kalvo
