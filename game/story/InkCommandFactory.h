#pragma once
// Turns a story line, or a choice point with its question line, into the command that presents it,
// and keeps the warmup record of the stage the story has reached. Grammar and tag errors are
// raised here, when the story reaches the line.
#include <vector>

#include "game/story/ChoiceCommands.h"
#include "game/story/InkCommandBase.h"
#include "game/story/InkGrammar.h"
#include "game/story/TaggedText.h"
#include "game/story/WarmupInfo.h"

namespace Ink { struct Choice; }

namespace Kalvo::Model::Ink {

class InkCommandFactory {
public:
    using WarmupInfo = Ink::WarmupInfo;

    // A new story run starts on an empty stage: a fresh warmup record and no open card.
    InkCommandFactory();

    // The current warmup record (one per process, main thread only).
    static WarmupInfo& Warmup();
    static bool IsStoryCommand(std::string_view text);
    static ActionText ProcessActionText(const std::string& text);

    // "unexpected command type '…'" for an unknown command word.
    InkCommandPtr FromTextLine(const TaggedText& taggedText) const;
    InkCommandPtr FromChoice(const TaggedText& taggedText, const std::vector<const ::Ink::Choice*>& choices,
                             ChoiceCallback makeChoice) const;
    // The commands that rebuild a saved stage, in the order scene, timeline, animation, card; the
    // current record becomes exactly the rebuilt one.
    static std::vector<InkCommandPtr> BuildWarmupCommands(const WarmupInfo& info);

private:
    static InkCommandPtr FromCommandLine(const TaggedText& taggedText);
};

}  // namespace Kalvo::Model::Ink
