#pragma once
// The compiled stories of tests/game/story/fixtures, and a helper that plays a host's command
// sequence into the log forms of its commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "game/story/InkCommandBase.h"
#include "game/story/InkManager.h"

namespace KalvoTest {

inline std::string ReadText(const std::string& path) {
    std::optional<std::string> text = Engine::TryReadFile(path);
    if (!text) throw std::runtime_error("missing fixture " + path);
    return std::move(*text);
}

inline std::string StoryFixture(const std::string& name) {
    return ReadText(std::string(KALVO_SOURCE_DIR) + "/tests/game/story/fixtures/" + name + ".json");
}

// "<class> [text] (tags)" of a command, short enough to compare in tables.
inline std::string Describe(const Kalvo::Model::Ink::InkCommandPtr& command) {
    const auto& base = dynamic_cast<const Kalvo::Model::Ink::InkCommandBase&>(*command);
    std::string tags;
    for (const auto& t : base.TagText().tags()) tags += (tags.empty() ? "" : ",") + t;
    // The class name without namespaces, as the log form has it.
    const std::string log = base.ToString();
    const auto open = log.find('\'');
    const auto close = log.find('\'', open + 1);
    return log.substr(open + 1, close - open - 1) + " [" + base.TagText().text() + "] (" + tags + ")";
}

inline std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace KalvoTest
