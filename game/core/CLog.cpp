/*
 * Turns a message and its call site into one line of the engine log. The public overloads all go
 * through LogInternal(), which has Format() build the text and then writes it. Format() finds the
 * caller's names in a cache keyed by signature, picks a colour and adds the header and markup.
 * Cache, hints and text buffer are one shared state without a lock, so calls from different
 * threads must not overlap.
 */
#include "game/core/CLog.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace Kalvo {

using namespace ColorLog;
using namespace ColorLog::Internal;

namespace {

struct State {
    // The keys are views, not copies. Names from source_location last for the whole program, but a
    // signature given to Format() directly must outlive its entry.
    std::unordered_map<std::string_view, CallerInfo> typeDict;  // keyed by the call site's signature
    std::unordered_map<std::string, std::string> hints;         // class name → colour
    std::string sb;
    State() { sb.reserve(64); }
};

State& state() {
    static State s;
    return s;
}

// Parses a signature once and then serves it from the cache. The reference survives later
// insertions but not the clear() in SetClassHint().
CallerInfo& Caller(std::string_view signature) {
    State& s = state();
    if (auto it = s.typeDict.find(signature); it != s.typeDict.end()) return it->second;
    auto [cls, method] = ParseCaller(signature);
    CallerInfo info{cls, method, {}, {}};
    if (auto h = s.hints.find(cls); h != s.hints.end()) info.attributeColor = CColor::Resolve(h->second);
    return s.typeDict.emplace(signature, std::move(info)).first->second;
}

Engine::LogLevel LevelOf(ELogType type) {
    switch (type) {
        case ELogType::Warning: return Engine::LogLevel::Warning;
        case ELogType::Error: return Engine::LogLevel::Error;
        default: return Engine::LogLevel::Info;
    }
}

}  // namespace

void CLog::SetClassHint(std::string_view className, std::string_view color) {
    State& s = state();
    s.hints[std::string(className)] = std::string(color);
    // Cached callers carry colours resolved from the earlier hints, so they are dropped and
    // rebuilt on their next line.
    s.typeDict.clear();
}

std::string CLog::Format(std::string_view message, std::string_view color, ELogType, const Engine::GameObject* context,
                         std::string_view signature) {
    // A named local, because the reference below may bind to it for the rest of the function.
    CallerInfo undefined = CallerInfo::Undefined();
    CallerInfo& caller = signature.empty() ? undefined : Caller(signature);
    const bool isDefault = color.empty();
    CColor line = CColor::Resolve(isDefault ? std::string_view(Setup::defaultColor) : color, isDefault);
    // A default colour never counts as set, so the order is explicit colour, class hint, default.
    // With the hint "teal", a call without a colour comes out teal, while one passing "red" stays
    // red.
    CColor effective = line.IsSet()                    ? line
                       : caller.attributeColor.IsSet() ? caller.attributeColor
                                                       : CColor::Resolve(Setup::defaultColor, true);
    const bool markup = Setup::UsesMarkup();
    std::string& sb = state().sb;
    sb.clear();
    if (Setup::headerType != EHeaderType::None) {
        std::string header = "[" + caller.className;
        if (Setup::headerType == EHeaderType::ClassAndMethodName) header += "." + caller.methodName;
        header += "]: ";
        // GetDarkColorHash() throws on text that is not a hex code, so a colour with errors gets a
        // plain header. A corrected misspelling keeps its error flag and is treated likewise.
        if (markup && !effective._hasErrors) header = "<color=" + effective.GetDarkColorHash() + ">" + header + "</color>";
        if (markup && Setup::boldHeader) header = "<b>" + header + "</b>";
        sb += header;
    }
    if (markup) {
        sb += "<color=" + effective._hash + ">";
        sb += message;
        sb += "</color>";
        if (context) sb += "  <color=grey><size=8>(Ping)</size></color>";
        if (effective._hasErrors) sb += " <color=grey><size=8>(Err Color)</size></color>";
    } else {
        sb += message;
    }
    std::string out = sb;
    sb.clear();
    return out;
}

void CLog::LogInternal(std::string_view message, std::string_view color, ELogType type,
                       const Engine::GameObject* context, const Where& at) {
    if (type == ELogType::Assert) return;
    Engine::Log::Write(LevelOf(type), Format(message, color, type, context, at.function_name()), context);
}

// The default argument is evaluated where Info() is called and handed down unchanged, so the
// header names that caller and not CLog.
void CLog::Info(std::string_view m, Where at) { LogInternal(m, {}, ELogType::Info, nullptr, at); }
void CLog::Info(std::string_view m, std::string_view c, Where at) { LogInternal(m, c, ELogType::Info, nullptr, at); }
void CLog::Info(std::string_view m, const Engine::GameObject* o, Where at) { LogInternal(m, {}, ELogType::Info, o, at); }
void CLog::Info(std::string_view m, std::string_view c, const Engine::GameObject* o, Where at) {
    LogInternal(m, c, ELogType::Info, o, at);
}
// The explicit "black" takes precedence over a class hint.
void CLog::Trace(std::string_view m, Where at) { LogInternal(m, "black", ELogType::Info, nullptr, at); }
void CLog::Warning(std::string_view m, std::string_view c, Where at) { LogInternal(m, c, ELogType::Warning, nullptr, at); }
void CLog::Error(std::string_view m, std::string_view c, Where at) { LogInternal(m, c, ELogType::Error, nullptr, at); }
void CLog::Error(std::string_view m, std::string_view c, const Engine::GameObject* o, Where at) {
    LogInternal(m, c, ELogType::Error, o, at);
}

void CLog::TestPrint(Where at) {
    for (auto& [name, code] : CLogData::colorSet)
        LogInternal(std::string(name) + " The quick brown fox", name, ELogType::Info, nullptr, at);
}

}  // namespace Kalvo
