#include "game/story/DialogCommands.h"

#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

DialogCommand::DialogCommand(TaggedText taggedText)
    : InkCommandBase(std::move(taggedText)), _hashPerson(InkGrammar::RequirePerson(_tagText)) {}

Engine::Task<> DialogCommand::ExecuteAsync(Engine::CancellationToken token) { return RunWithoutPresentation(token); }

Engine::Task<> NarratorCommand::ExecuteAsync(Engine::CancellationToken token) { return RunWithoutPresentation(token); }

}  // namespace Kalvo::Model::Ink
