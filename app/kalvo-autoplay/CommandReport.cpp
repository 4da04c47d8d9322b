/*
 * Gathers what one story command shows into a CommandReport and writes it as a single line of
 * JSON. The objects are put together by hand to fix the order of the keys, while strings go
 * through JsonWriter for their quoting. `Of` cannot know the answer to a choice and leaves
 * `picked` at -1, so the caller sets it before calling `Json`.
 */
#include "app/kalvo-autoplay/CommandReport.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/serialize/JsonWriter.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"

namespace Kalvo::Autoplay {

namespace {

// Starts with a comma, so it can only follow a first member. A missing value is written as null,
// which keeps the key present.
void Field(std::string& out, const char* key, const std::optional<std::string>& value) {
    out += ", \"";
    out += key;
    out += "\": ";
    if (value) Engine::JsonWriter::AppendQuoted(out, *value);
    else out += "null";
}

}  // namespace

CommandReport CommandReport::Of(const Model::Ink::IInkCommand& command, int n, bool warmup) {
    CommandReport r;
    r.n = n;
    r.command = Engine::ShortTypeName(typeid(command));
    r.warmup = warmup;
    // The cast is to a reference: a command that is not an InkCommandBase throws std::bad_cast
    // here.
    const auto& line = dynamic_cast<const Model::Ink::InkCommandBase&>(command).TagText();
    r.text = line.text();
    r.person = Model::Ink::InkGrammar::FindPerson(line);
    // An emotion is looked up only for a command with a person, and a tag from the emotion list
    // wins over the normal one.
    if (r.person) {
        const auto emotion = line.MatchAny(Const::Ink::Tags::Emotions);
        if (emotion.tagFound) r.emotion = *emotion.tag;
        else if (line.HasTag(Const::Ink::Identifier::Normal)) r.emotion = std::string(Const::Ink::Identifier::Normal);
    }
    // The ink index is dropped, so `picked` counts positions in this list and is not an ink index.
    if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(&command))
        for (const auto& [index, text] : choice->Choices()) r.options.push_back(text);
    return r;
}

std::string CommandReport::Json() const {
    std::string out = "{\"n\": " + std::to_string(n) + ", \"command\": ";
    Engine::JsonWriter::AppendQuoted(out, command);
    Field(out, "person", person);
    Field(out, "emotion", emotion);
    Field(out, "text", text);
    if (warmup) out += ", \"warmup\": true";
    if (!options.empty()) {
        out += ", \"options\": [";
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (i) out += ", ";
            Engine::JsonWriter::AppendQuoted(out, options[i]);
        }
        out += "], \"picked\": " + std::to_string(picked);
    }
    return out + "}";
}

std::string EndJson(const std::string& end, const std::string& error) {
    std::string out = "{\"end\": ";
    Engine::JsonWriter::AppendQuoted(out, end);
    if (end == "error") Field(out, "error", error);
    return out + "}";
}

}  // namespace Kalvo::Autoplay
