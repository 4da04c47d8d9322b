/*
 * Shows title cards and closes an episode. A title picks its panel from the tag's value, then
 * shows, waits and hides it, either inside the command or detached from it. The episode end reads
 * its numbers, registers the visit, pays a first-time reward, fills the popup and waits for the
 * answer, which may cancel the running flow. Registration must precede the popup text, because
 * whether the visit is new selects the wording.
 */
#include "game/story/TitleCommands.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "game/core/ApplicationRunner.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/economy/RewardManager.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/FormatText.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"
#include "game/story/InkManager.h"
#include "game/story/RequiredManager.h"
#include "game/ui/IngamePopups.h"
#include "game/ui/PopupEndEpisode.h"

namespace Kalvo::Model::Ink {

namespace {

constexpr int kTitleMilliseconds = 3000;

// Not cancellable in its wait: a title let through keeps its full time on screen.
Engine::Task<> ShowTitleFor(Engine::Ref<View::DialogSystem::InkTitlePanel> panel, Engine::CancellationToken token) {
    // The panel comes in by value: this coroutine outlives the command that started it and needs
    // its own reference.
    co_await panel->ShowAsync(token);
    co_await Engine::Delay(kTitleMilliseconds);
    // Tested again because the panel may have been destroyed during the wait.
    if (panel) co_await panel->HideAsync(token);
}

}  // namespace

Engine::Task<> InkTitleCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto* locator = Managers::Manager::ObjectLocator();
    if (!locator) throw Engine::InvalidOperationError("no ObjectLocator is registered");
    auto& panels = *locator->LocateUI<View::DialogSystem::DialogSystemPanels>();
    std::string kind;
    // Without a value kind stays empty, and the plain title panel is used.
    _tagText.Match(Const::Ink::Tags::Title, kind);
    Engine::Ref<View::DialogSystem::InkTitlePanel> panel = kind == kTagValueCinematic ? panels.CinematicTitle() : panels.Title();
    panel->Setup(_tagText.text());
    if (_tagText.HasTag(Const::Ink::Tags::Continue)) {
        Engine::FireAndForget(ShowTitleFor(panel, token), "title");
        co_return;
    }
    co_await panel->ShowAsync(token);
    // Unlike the detached variant, this wait takes the token, so cancelling the flow ends it
    // early.
    co_await Engine::Delay(Controller::ApplicationRunner::FastMode() ? 10 : kTitleMilliseconds, token);
    if (panel) co_await panel->HideAsync(token);
}

namespace {

using Managers::Manager;

View::IngamePopups& Popups() { return *Required(Manager::ObjectLocator(), "ObjectLocator").LocateUI<View::IngamePopups>(); }

View::PopupPanel& Popup(View::PopupPanel* popup, const char* name) {
    if (!popup) throw Engine::InvalidProgramError(std::string("the in-game popups have no ") + name + " popup");
    return *popup;
}

// Throws on a variable of another type instead of falling back to a number that would end up in
// the popup.
int IntegerVariable(std::string_view name) {
    const ::Ink::Value value = Required(Manager::Ink(), "InkManager").GetVariable(name);
    if (!value.isInt())
        throw Engine::InvalidOperationError("story variable '" + std::string(name) + "' is not an integer");
    return value.asInt();
}

}  // namespace

Engine::Task<> EpisodeEndCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Parsing the argument and reading the reputation come before the visit is registered, so bad
    // story data fails without using up the first visit.
    const EpisodeEndArgs args = InkGrammar::ParseEpisodeEnd(_tagText.text());
    const int reputation = IntegerVariable(Const::Ink::Variable::Reputation);
    Managers::RewardManager& rewards = Required(Manager::Rewards(), "RewardManager");
    // Read on every visit, since the amount is passed to the text even when nothing is paid.
    const int coins = rewards.GetReward(Managers::RewardManager::ERewardType::ChapterComplete).coins;
    const ::Ink::Value story = Required(Manager::Ink(), "InkManager").GetVariable(Const::Ink::Variable::StoryName);
    // True only when this story and episode were not registered before; a replay therefore gets no
    // second reward. A story name that is not a string is registered as empty text.
    const bool firstVisit = Required(Manager::Profile(), "ProfileManager")
                                .User()
                                .RegisterEpisodeVisited(story.isString() ? story.text() : std::string(),
                                                        std::to_string(args.episode));
    if (firstVisit) {
        // The visit is kept even when the reward pays nothing.
        Required(Manager::Restore(), "RestoreManager").SaveUserProfile();
        co_await rewards.GiveReward(Managers::RewardManager::ERewardType::ChapterComplete);
    }
    const char* key = firstVisit ? "EPISODE_END_P_UP_TEXT_WITHREWARD" : "EPISODE_END_P_UP_TEXT";
    // Both texts receive the same arguments in the same order: episode, season, reputation, coins.
    const std::string text = Localization::FormatText(
        Required(Manager::UILocalization(), "UILocalizationManager").GetString(std::string_view(key)),
        {std::to_string(args.episode), std::to_string(args.season), std::to_string(reputation), std::to_string(coins)});

    Popup(Popups().EndEpisode(), "EndEpisode").Setup(View::PopupEndEpisode::Context(args.canContinue, text));
    // The menu's buttons must not compete with the popup's.
    Engine::Ref<Engine::GameObject> menu;
    // The menu is optional here. Holding its object in a Ref allows the second test below, should
    // it vanish while the popup is open.
    if (auto* panel = Required(Manager::ObjectLocator(), "ObjectLocator").LocateUI<View::DialogSystem::GameMenuPanel>(false))
        menu = &panel->gameObject();
    if (menu) menu->SetActive(false);
    // The exception is held back so that the menu is switched on again after a cancellation or
    // error too, and only then passed on.
    std::exception_ptr failure;
    try {
        co_await ShowPanel(args.canContinue, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (menu) menu->SetActive(true);
    if (failure) std::rethrow_exception(failure);
    // Reached only when the dialogue ended without an exception. It follows the argument, not the
    // answer, so a player who left still gets progress saved past this end.
    _storyGoesOn = args.canContinue;
}

Engine::Task<bool> EpisodeEndCommand::ShowPanel(bool canContinue, Engine::CancellationToken token) {
    const View::EPopupButtons answer = co_await Popup(Popups().EndEpisode(), "EndEpisode").GetResultAsync(token);
    if (answer == View::EPopupButtons::Left) {
        Controller::ApplicationRunner::CancelFlow();
        co_return true;
    }
    // The last episode needs a second popup: once End is answered, whatever the button, the flow
    // is cancelled. With canContinue set, any answer but Left lets the story go on.
    if (!canContinue) {
        co_await Popup(Popups().End(), "End").GetResultAsync(token);
        Controller::ApplicationRunner::CancelFlow();
        co_return true;
    }
    co_return false;
}

}  // namespace Kalvo::Model::Ink
