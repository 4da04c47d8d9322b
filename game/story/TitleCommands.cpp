#include "game/story/TitleCommands.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "game/core/ApplicationRunner.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/flow/ObjectLocator.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

namespace {

constexpr int kTitleMilliseconds = 3000;

// Not cancellable in its wait: a title let through keeps its full time on screen.
Engine::Task<> ShowTitleFor(Engine::Ref<View::DialogSystem::InkTitlePanel> panel, Engine::CancellationToken token) {
    co_await panel->ShowAsync(token);
    co_await Engine::Delay(kTitleMilliseconds);
    if (panel) co_await panel->HideAsync(token);
}

}  // namespace

Engine::Task<> InkTitleCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto* locator = Managers::Manager::ObjectLocator();
    if (!locator) throw Engine::InvalidOperationError("no ObjectLocator is registered");
    auto& panels = *locator->LocateUI<View::DialogSystem::DialogSystemPanels>();
    std::string kind;
    _tagText.Match(Const::Ink::Tags::Title, kind);
    Engine::Ref<View::DialogSystem::InkTitlePanel> panel = kind == kTagValueCinematic ? panels.CinematicTitle() : panels.Title();
    panel->Setup(_tagText.text());
    if (_tagText.HasTag(Const::Ink::Tags::Continue)) {
        Engine::FireAndForget(ShowTitleFor(panel, token), "title");
        co_return;
    }
    co_await panel->ShowAsync(token);
    co_await Engine::Delay(Controller::ApplicationRunner::FastMode() ? 10 : kTitleMilliseconds, token);
    if (panel) co_await panel->HideAsync(token);
}

Engine::Task<> EpisodeEndCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    InkGrammar::ParseEpisodeEnd(_tagText.text());
    co_await RunWithoutPresentation(token);
}

}  // namespace Kalvo::Model::Ink
