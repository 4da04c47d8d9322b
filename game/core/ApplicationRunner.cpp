/*
 * Brings the game up through the hooks in its setup, then drives the flows one after another for
 * as long as none of them throws. Start() runs StartUp(), which launches RunFlowLoop() without
 * awaiting it; that wraps RunApplicationV2() and turns whatever escapes into one of two events.
 * The cancellation source and the fast-mode flag are static, so they belong to the program rather
 * than to one runner.
 */
#include "game/core/ApplicationRunner.h"

#include "engine/assets/AssetErrors.h"
#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/App.h"
#include "engine/core/Errors.h"
#include "engine/core/ExceptionText.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "game/core/CLog.h"
#include "game/core/DevInfo.h"

namespace Kalvo::Controller {

namespace {

// Used only for the error text in MakeFlow(); the final return covers a value outside the enum.
const char* FlowName(EFlow kind) {
    switch (kind) {
        case EFlow::Intro: return "IntroSceneFlow";
        case EFlow::HubMenu: return "HubMenuFlow";
        case EFlow::Download: return "DownloadFlow";
        case EFlow::Gameplay: return "GameplayFlow";
    }
    return "Flow";
}

}  // namespace

ApplicationRunner::ApplicationRunner(ApplicationSetup setup) : _setup(std::move(setup)) {}

ApplicationRunner::~ApplicationRunner() = default;

Engine::CancellationToken ApplicationRunner::AppToken() {
    if (!_mainCancel) _mainCancel = std::make_unique<Engine::CancellationTokenSource>();
    return _mainCancel->Token();
}

void ApplicationRunner::CancelFlow() {
    // The new source is in place before the old one is cancelled, so code that reacts to the
    // cancellation and calls AppToken() gets a live token.
    auto previous = std::move(_mainCancel);
    _mainCancel = std::make_unique<Engine::CancellationTokenSource>();
    if (previous) {
        previous->Cancel();
        previous->Dispose();
    }
}

void ApplicationRunner::BeginFastmode() {
    _fastMode = true;
    Engine::Time::SetTimeScale(10);
}

void ApplicationRunner::EndFastmode() {
    _fastMode = false;
    Engine::Time::SetTimeScale(1);
}

void ApplicationRunner::Start() { StartRoutine(StartUp()); }

Engine::Routine ApplicationRunner::StartUp() {
    const std::string version = Engine::App::version();
    CLog::Info("app version " + version);
    Engine::App::SetScreenNeverSleeps(true);
    Engine::App::SetTargetFrameRate(60);

    std::exception_ptr failure;
    // The managers come first, and a throw from any hook here skips the ones after it. No flow
    // loop is launched then, and the routine ends after the event.
    try {
        if (_setup.createManagers) _setup.createManagers();

        const bool blocked = _setup.systemLanguageId && _setup.systemLanguageId() == "ru";
        if (_setup.setContentRestriction) _setup.setContentRestriction(blocked);
        CLog::Info(std::string("Homosexual content blocked status: ") + (blocked ? "True" : "False"));

        if (_setup.subscribeAssetFailures) {
            Engine::Ref<ApplicationRunner> self(this);
            // The handler tests the captured reference on each call and drops the error when it is
            // empty.
            _setup.subscribeAssetFailures([self](const std::exception_ptr& e) {
                if (self) self->AssetCatalogExceptionsHandler(e);
            });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        OnStartUpFailed.Invoke(failure);
        co_return;
    }
    DevInfo::SetLine("appver", "app v" + version);
    // Must precede the loop: a source swapped in after flows had taken tokens would leave those
    // tokens out of CancelFlow()'s reach.
    _mainCancel = std::make_unique<Engine::CancellationTokenSource>();
    // Not awaited, so the wait below runs alongside the flows instead of after them.
    Engine::FireAndForget(RunFlowLoop(), "the flow loop");

    co_yield Engine::WaitForSeconds{3};
    if (_setup.sendStartupAnalytics) _setup.sendStartupAnalytics();
}

std::unique_ptr<Model::Flowables::Flowable> ApplicationRunner::MakeFlow(EFlow kind) {
    // An empty hook and a null flow end the same way: for EFlow::Download the error reads "the
    // game makes no DownloadFlow".
    if (_setup.makeFlow)
        if (auto flow = _setup.makeFlow(kind)) return flow;
    throw Engine::InvalidProgramError(std::string("the game makes no ") + FlowName(kind));
}

// The loop's tasks are the runner's own: they end with it, so they may use it after every wait.
Engine::Task<> ApplicationRunner::RunApplicationV2() {
    if (_setup.restoreUserProfile) co_await _setup.restoreUserProfile();
    // From here on RunFlowLoop() reports a failure through OnFlowLoopFailed, so even a missing
    // intro flow counts as a loop failure, not a start-up one.
    _startedUp = true;
    if (_setup.analyticsCheckpoint) _setup.analyticsCheckpoint("onboarding_appstart");
    if (_blackBgNoFade) Engine::Destroy(*_blackBgNoFade);

    std::unique_ptr<Flowable> last = MakeFlow(EFlow::Intro);
    co_await RunFlow(*last, nullptr);
    for (;;) {
        for (EFlow kind : {EFlow::HubMenu, EFlow::Download, EFlow::Gameplay}) {
            std::unique_ptr<Flowable> next = MakeFlow(kind);
            co_await RunFlow(*next, last.get());
            // The outgoing flow is destroyed here, once RunFlow() is done with the reference to
            // it.
            last = std::move(next);
            // Leaves only the inner loop, so the next flow is a new HubMenu. If Download returns
            // false, Gameplay is skipped in that pass.
            if (!last->ContinuesLoop()) break;
        }
    }
}

Engine::Task<> ApplicationRunner::RunFlowLoop() {
    std::exception_ptr failure;
    try {
        co_await RunApplicationV2();
    } catch (...) {
        // Cancellations too: the loop does not catch them, so one that reaches here ended it.
        failure = std::current_exception();
    }
    if (!failure) co_return;
    if (!_startedUp) {
        OnStartUpFailed.Invoke(failure);
        co_return;
    }
    CLog::Error("Unhandled error, the flow loop has ended: " + Engine::ExceptionText(failure));
    OnFlowLoopFailed.Invoke(failure);
}

Engine::Task<> ApplicationRunner::RunFlow(Flowable& inFlow, Flowable* outFlow) {
    CLog::Info("activate " + inFlow.Name());
    co_await inFlow.ActivateAsync(AppToken());
    if (outFlow) {
        CLog::Info("deactivate " + outFlow->Name());
        co_await outFlow->DeactivateAsync(AppToken());
    }
    CLog::Info("run " + inFlow.Name());
    co_await inFlow.FlowAsync(AppToken());
    // Reached only when all steps succeed; a flow that throws or is cancelled by exception is not
    // counted.
    ++_flowsRun;
}

void ApplicationRunner::AssetCatalogExceptionsHandler(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The remote error may be nested inside another one. Code 404 shows the panel and is
        // logged, code 200 is only logged, and so is an error with no remote cause.
        const auto* remote = Engine::FindInnerException<Engine::RemoteProviderError>(e);
        if (remote && remote->responseCode() == 200) {
            CLog::Error(Engine::ExceptionText(e));
            return;
        }
        if (remote && _setup.showConnectionError) _setup.showConnectionError();
        CLog::Error(Engine::ExceptionText(e));
    } catch (...) {
        CLog::Error("unknown exception from the asset catalog");
    }
}

}  // namespace Kalvo::Controller
