#pragma once
// The JSON lines kalvo-autoplay prints: one object per command that ran, and the end of the play.
#include <optional>
#include <string>
#include <vector>

#include "game/story/InkCommandBase.h"

namespace Kalvo::Autoplay {

struct CommandReport {
    int n = 0;
    std::string command;                // the class name
    std::optional<std::string> person;  // the speaking or addressed person
    std::optional<std::string> emotion; // "normal" for the default face
    std::string text;
    bool warmup = false;
    std::vector<std::string> options;   // a choice's option texts, in order
    int picked = -1;                    // index into options

    static CommandReport Of(const Model::Ink::IInkCommand& command, int n, bool warmup);
    std::string Json() const;
};

// {"end": "story" | "lines" | "error"} with "error" for an error.
std::string EndJson(const std::string& end, const std::string& error = {});

}  // namespace Kalvo::Autoplay
