/*
 * Runs the program in one of three ways: the whole game, the store alone, or a single story. Each
 * function fills a LoopProgram with closures that build the content, report a failure and tear
 * everything down, then hands it to RunFrontEndLoop(). The closures share the function's local
 * variables by reference, which works because the loop runs before the function returns. For the
 * store and the story, the failure closure also notices the normal end and asks the main loop to
 * quit.
 */
#include "app/kalvo/Spine.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kalvo/FrontEndLoop.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/StorySession.h"
#include "engine/async/Connection.h"
#include "engine/core/ExceptionText.h"
#include "engine/loop/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ApplicationRunner.h"
#include "game/economy/StoreController.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Tags.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::App {

namespace {
// Copies the window's settings, shared by all three runs, so a new one is added once here.
void SetWindow(LoopProgram& program, const SpineOptions& options) {
    program.width = options.width;
    program.height = options.height;
    program.fullscreen = options.fullscreen;
    program.open = options.open;
}
}  // namespace

int RunSpine(Engine::FrontEndKind kind, long long frames, const std::string& screenshot, const SpineOptions& options) {
    // Filled by the handlers below and read through program.failure; it stays empty while nothing
    // has gone wrong.
    std::optional<std::string> failure;
    std::vector<Engine::Connection> reports;
    LoopProgram program;
    program.build = [&] {
        Engine::Scene& start = Engine::Scenes().LoadAdditive(kStartScene);
        auto& runner =
            start.CreateObject("ApplicationRunner").AddComponent<Controller::ApplicationRunner>(MakeGameSetup(options.game));
        // Nothing runs once start-up or the loop has failed: end the program with the error.
        reports.push_back(runner.OnStartUpFailed.Connect(
            [&](const std::exception_ptr& e) { failure = "cannot start: " + Engine::ExceptionText(e); }));
        reports.push_back(runner.OnFlowLoopFailed.Connect(
            [&](const std::exception_ptr& e) { failure = "the game stopped: " + Engine::ExceptionText(e); }));
    };
    program.failure = [&] { return failure; };
    program.end = [&] {
        // The handlers write to this function's locals, so their connections are dropped before
        // the game is taken down.
        reports.clear();
        return EndGame();
    };
    program.screenshot = screenshot;
    SetWindow(program, options);
    return RunFrontEndLoop(kind, frames, program);
}

int RunStore(Engine::FrontEndKind kind, long long frames, const std::string& screenshot, const SpineOptions& options) {
    Engine::Task<> open;
    LoopProgram program;
    program.build = [&] {
        Engine::Scenes().LoadAdditive(kStartScene);
        // The store runs without an ApplicationRunner, so the managers are created and the profile
        // restored by hand, in this order: the profile file has to exist before it is restored,
        // and the store scene is loaded through a manager.
        MakeGameSetup().createManagers();
        Managers::Manager::Files()->CreateUserProfileIfMissing();
        Managers::Manager::Restore()->RestoreUserProfile();
        CreateStoreManager();
        // The coroutine captures nothing on purpose of lifetime: the lambda object is gone after
        // this statement, while the coroutine may still be suspended, and captures would dangle.
        open = []() -> Engine::Task<> {
            co_await Managers::Manager::Scene()->LoadSpecialAsync(ESpecialScenes::Store);
            auto* store = Managers::Manager::ObjectLocator()->Locate<Controller::StoreController>(Const::Tags::StoreRoot);
            co_await store->TaskAwaitStoreIsClosed();
        }();
    };
    program.failure = [&]() -> std::optional<std::string> {
        // An unfinished task means that the store is still open, so there is nothing to report
        // yet.
        if (!open.IsCompleted()) return std::nullopt;
        try {
            // Rethrows what the coroutine threw, which turns a failed load into a message instead
            // of losing it.
            open.Result();
        } catch (...) {
            return "the store stopped: " + Engine::ExceptionText(std::current_exception());
        }
        Engine::MainLoop().Quit();
        return std::nullopt;
    };
    program.end = [&] {
        // Drops the task before EndGame() removes the objects that it works with.
        open = {};
        return EndGame();
    };
    program.screenshot = screenshot;
    SetWindow(program, options);
    return RunFrontEndLoop(kind, frames, program);
}

int RunStory(Engine::FrontEndKind kind, long long frames, const std::string& storyPath, const std::string& screenshot,
             const SpineOptions& options) {
    std::unique_ptr<StorySession> session;
    std::unique_ptr<StorySession::Flow> flow, previous;
    Engine::Task<> play;
    // Starts the first play and each restart. The old flow moves to previous instead of being
    // destroyed, because PlayAsync() is given a pointer to it; on the first start that pointer is
    // null.
    auto start = [&] {
        previous = std::move(flow);
        flow = session->MakeFlow();
        // No hub to go back to: a failing line offers to play the episode again from its restore point.
        flow->offerRestartOrQuit = true;
        play = StorySession::PlayAsync(*flow, previous.get(), Controller::ApplicationRunner::AppToken());
    };
    LoopProgram program;
    program.build = [&] {
        // The session must exist before start(), which makes its flow from it.
        session = std::make_unique<StorySession>(storyPath, options.game.language);
        if (options.game.fastMode) Controller::ApplicationRunner::BeginFastmode();
        start();
    };
    program.failure = [&]() -> std::optional<std::string> {
        if (!play.IsCompleted()) return std::nullopt;
        try {
            play.Result();
        } catch (...) {
            return "the story stopped: " + Engine::ExceptionText(std::current_exception());
        }
        // A restart replaces play with a new unfinished task, so the loop carries on and the next
        // check returns early again.
        if (flow->Outcome() == StorySession::Flow::EOutcome::FailedRestart) {
            start();
            return std::nullopt;
        }
        // The story has ended, the player went back or chose to quit.
        Engine::MainLoop().Quit();
        return std::nullopt;
    };
    program.end = [&] {
        // Goes from user to used: the task refers to the flows, and the flows were made by the
        // session.
        play = {};
        flow.reset();
        previous.reset();
        session.reset();
        return EndGame();
    };
    program.screenshot = screenshot;
    SetWindow(program, options);
    return RunFrontEndLoop(kind, frames, program);
}

}  // namespace Kalvo::App
