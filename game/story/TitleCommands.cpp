#include "game/story/TitleCommands.h"

#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

Engine::Task<> EpisodeEndCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    InkGrammar::ParseEpisodeEnd(_tagText.text());
    co_await RunWithoutPresentation(token);
}

}  // namespace Kalvo::Model::Ink
