/*
 * Passes each line to one replaceable sink, held like the default sink's stream in a
 * function-local static, so that logging also works during static initialisation. The default sink
 * marks errors and warnings with a prefix and prints other levels bare. A capture swaps in a sink
 * that appends to its own list and puts the former one back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {

std::FILE*& output() {
    static std::FILE* out = stderr;
    return out;
}

void DefaultSink(LogLevel level, std::string_view text, const GameObject*) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The precision bounds the text, since a string_view need not end in a null byte.
    std::fprintf(output(), "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Log::Sink& sink() {
    static Log::Sink s = DefaultSink;
    return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const GameObject* context) { sink()(level, text, context); }

void Log::SetSink(Sink s) { sink() = s ? std::move(s) : Sink(DefaultSink); }

const Log::Sink& Log::CurrentSink() { return sink(); }

void Log::SetDefaultOutput(std::FILE* out) {
    if (output() != stderr) std::fflush(output());
    output() = out ? out : stderr;
}

// The former sink is copied before the swap. The new one holds this object's address, so nested
// captures must end in reverse order.
ScopedLogCapture::ScopedLogCapture() : _previous(Log::CurrentSink()) {
    Log::SetSink([this](LogLevel level, std::string_view text, const GameObject*) {
        _lines.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(_previous); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
