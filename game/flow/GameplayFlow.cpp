/*
 * Plays an episode: loads the story, runs its commands one after the other and records how it
 * ended. ActivateAsync wires the buttons, builds the InkManager and restores the saved state; it
 * has to be complete before FlowAsync, which takes its commands from that manager. FlowAsync sets
 * the outcome of a finished or cancelled story, while any other failure is rethrown or handed to
 * ShowFailureAsync, which sets the outcome from the player's answer. DeactivateAsync drops the
 * connections, the 3D scene and the manager.
 */
#include "game/flow/GameplayFlow.h"

#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "engine/core/ExceptionText.h"
#include "game/audio/AudioManager.h"
#include "game/cinematics/TimelinesController.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/CLog.h"
#include "game/core/Const.h"
#include "game/core/Manager.h"
#include "game/core/SHash.h"
#include "game/dialog/Backlog.h"
#include "game/dialog/ReadingSettings.h"
#include "game/economy/UICoinsViewPanel.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Tags.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/InkManager.h"
#include "game/story/InkStoryAsset.h"
#include "game/ui/PopupGenericError.h"

namespace Kalvo::Model::Flowables {

namespace {

// The option the story took at a choice, for the back-log.
void KeepPick(const Ink::ChoiceCommandBase& choice) {
    // The index stored with each option is compared, not its position in the list. Without a match
    // nothing is added.
    for (const auto& [index, text] : choice.Choices())
        if (index == choice.LastChoiceInkIndex()) View::DialogSystem::Backlog::Now().AddPick(text);
}

std::string Describe(const GameplayFlow::Command& command) {
    if (const auto* base = dynamic_cast<const Ink::InkCommandBase*>(command.get())) return base->ToString();
    return "<command>";
}

// The tap that fast mode gives a command; harmless when the command has already finished.
Engine::Task<> AutoclickLater(GameplayFlow::Command command) {
    // This coroutine holds its own copy of the command, since the flow may have finished with it
    // and reset its own by the time the delay is over.
    co_await Engine::Delay(Controller::ApplicationRunner::DelayAutoclick);
    if (auto* autoclick = dynamic_cast<Ink::IAutoclick*>(command.get())) autoclick->DoClick();
}

}  // namespace

GameplayFlow::GameplayFlow(StorySource source) : _source(std::move(source)) {}

// Defined where InkManager.h is included, so that destroying _inkManager sees the complete type.
GameplayFlow::~GameplayFlow() = default;

void GameplayFlow::OpenSpecial(ESpecialScenes type) {
    // The special scene closes itself; the story command that runs meanwhile keeps waiting.
    auto open = [](ESpecialScenes t) -> Engine::Task<> { co_await Managers::Manager::Scene()->LoadSpecialAsync(t); };
    // The lambda captures nothing and gets the type as a parameter, which the coroutine keeps in
    // its frame, so the task can outlive this call.
    Engine::FireAndForget(open(type), "opening " + ToString(type));
}

// Every connection made here is kept in _connections, so that DeactivateAsync can drop them
// together.
void GameplayFlow::WireButtons() {
    auto& locator = *Managers::Manager::ObjectLocator();
    _gameMenu = locator.LocateUI<View::DialogSystem::GameMenuPanel>(true);
    _connections.push_back(_gameMenu->OnBackClicked.Connect([] { Controller::ApplicationRunner::CancelFlow(); }));
    _connections.push_back(_gameMenu->OnGarageClicked.Connect([] { OpenSpecial(ESpecialScenes::Garage); }));
    // The menu has told the screen it opens that it was dropped into (it offers back).
    _connections.push_back(_gameMenu->OnWardrobeClicked.Connect([] { OpenSpecial(ESpecialScenes::Wardrobe); }));
    _gameMenu->Hide();

    _screenPanel = locator.LocateUI<View::DialogSystem::GameOnScreenPanel>(true);
    _connections.push_back(_screenPanel->OnSkip.Connect([] {
        // Looked up at each press and not kept, so the skip goes to the controller present at that
        // moment.
        Managers::Manager::ObjectLocator()->Locate<Controller::TimelinesController>(Const::Tags::TimelineController, true)->SkipToEnd();
    }));
    _screenPanel->Show();

    auto* coins = locator.LocateUI<View::UICoinsViewPanel>(true);
    _connections.push_back(coins->OnStoreClicked.Connect([] { OpenSpecial(ESpecialScenes::Store); }));
}

Engine::Task<GameplayFlow::StoryTexts> GameplayFlow::StoryFromCatalogAsync() {
    auto asset = co_await Managers::Manager::AssetLocator()->LoadAsync<DB::InkStoryAsset>();
    const Utils::SHash version(Managers::Manager::Profile()->Story().version);
    const Utils::SHash lang(Managers::Manager::UILocalization()->ContentLangID());
    co_return StoryTexts{asset->GetStoryJson(version, lang), asset->GetDefaultProfileJson()};
}

Engine::Task<> GameplayFlow::ActivateAsync(Engine::CancellationToken token) {
    co_await SpecialSceneFlowable::ActivateAsync(token);
    WireButtons();
    // Held in a local: a temporary chosen by ?: inside co_await is destroyed twice by GCC 12.
    Engine::Task<StoryTexts> load = _source ? _source() : StoryFromCatalogAsync();
    StoryTexts texts = co_await load;
    _inkManager = std::make_unique<Managers::InkManager>(texts.storyJson);
    // Set before the restores below; an empty text leaves the file manager's default as it is.
    if (!texts.defaultProfileJson.empty()) Managers::Manager::Files()->SetDefaultProfile(texts.defaultProfileJson);
    auto& restore = *Managers::Manager::Restore();
    restore.RestoreCurrent();
    restore.RestoreStoryProfile();
    if (_gameMenu) _gameMenu->gameObject().SetActive(true);
}

Engine::Task<> GameplayFlow::FlowAsync(Engine::CancellationToken token) {
    if (_gameMenu) _gameMenu->SetCancellationToken(token);
    auto commands = _inkManager->GetEnumerator();
    int n = 0;
    Command current;
    std::exception_ptr failure;
    try {
        while (commands.MoveNext()) {
            token.ThrowIfCancellationRequested();
            current = commands.Current();
            if (_gameMenu) _gameMenu->ShowGarageWardrobeButtons(current->CanLoadCustomizationScenes());
            if (_screenPanel) _screenPanel->ShowSkipButton(current->CanBeSkipped());
            CLog::Info(Describe(current), "black");
            // Started before ExecuteAsync, because the loop is held there until the command is
            // done and could not tap it afterwards.
            if (Controller::ApplicationRunner::FastMode() && dynamic_cast<Ink::IAutoclick*>(current.get()))
                Engine::FireAndForget(AutoclickLater(current), "the fast-mode tap");
            auto* choice = dynamic_cast<const Ink::ChoiceCommandBase*>(current.get());
            // Skipping always stops where the player has to decide.
            if (choice) View::DialogSystem::Reading::Now().skipping = false;
            // Counts from 1, and the completed event below carries the same number.
            OnCommandStarted.Invoke(current, ++n, _inkManager->IsWarmupPhase);
            co_await current->ExecuteAsync(token);
            // Read after the execution, when the choice has been made and its index can be looked
            // up.
            if (choice) KeepPick(*choice);
            OnCommandCompleted.Invoke(current, n);
            // After the command: a resumed episode starts with the next line.
            if (current->WillPostSaveProgress() && !_inkManager->IsWarmupPhase) Managers::Manager::Restore()->SaveCurrent();
            // Cleared so that a throw from the next MoveNext is logged as "<no command>" and not
            // blamed on the command just finished.
            current.reset();
        }
        _outcome = EOutcome::StoryEnded;
    } catch (const Engine::OperationCanceledError&) {
        CLog::Info("EXIT BY CANCEL");
        _outcome = EOutcome::Canceled;
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the error is only stored here and the
        // popup is shown after the try block.
        failure = std::current_exception();
        CLog::Error("Command Exception: " + (current ? Describe(current) : std::string("<no command>")) + ": " +
                    Engine::ExceptionText(failure));
    }
    if (!failure) co_return;
    // On this path the outcome keeps its former value; only ShowFailureAsync assigns one of the
    // failed ones.
    if (rethrowFailures) std::rethrow_exception(failure);
    co_await ShowFailureAsync(failure, token);
}

Engine::Task<> GameplayFlow::ShowFailureAsync(std::exception_ptr error, Engine::CancellationToken token) {
    auto* popup = Managers::Manager::ObjectLocator()->LocateUI<View::PopupGenericError>(false);
    // Without a popup there is no way to tell the player: the error ends the flow loop.
    if (!popup) std::rethrow_exception(error);
    popup->OfferRestartOrQuit(offerRestartOrQuit);
    popup->Setup(std::string(kFailureMessage));
    // Set before the wait, so it holds when the popup is cancelled or does not offer restart and
    // quit.
    _outcome = EOutcome::FailedBack;
    try {
        const View::EPopupButtons answer = co_await popup->GetResultAsync(token);
        if (offerRestartOrQuit)
            _outcome = answer == View::EPopupButtons::Left ? EOutcome::FailedRestart : EOutcome::FailedQuit;
    } catch (const Engine::OperationCanceledError&) {
        // The back button while the popup shows: back it is.
    }
}

Engine::Task<> GameplayFlow::DeactivateAsync(Engine::CancellationToken token) {
    // Dropped before the first wait below, so that no button starts anything while the scene
    // unloads.
    _connections.clear();
    if (auto* audio = Managers::Manager::Audio()) audio->StopPlayAll(0);
    co_await Managers::Manager::Scene()->UnloadGame3D();
    _inkManager.reset();
    // The base class goes last, the reverse of ActivateAsync, where it comes first.
    co_await SpecialSceneFlowable::DeactivateAsync(token);
}

}  // namespace Kalvo::Model::Flowables
