#pragma once
// The start scene's component that brings the game up and then runs the endless flow loop:
// intro once, then hub menu, download and gameplay, each flow activated before the last one
// is deactivated, all sharing one cancellation token that CancelFlow() replaces.
#include <exception>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ApplicationSetup.h"
#include "game/core/Flowable.h"

namespace Kalvo::Controller {

class ApplicationRunner final : public Engine::Component {
public:
    using Flowable = Model::Flowables::Flowable;

    explicit ApplicationRunner(ApplicationSetup setup = {});
    ~ApplicationRunner() override;

    static bool FastMode() { return _fastMode; }
    static constexpr int DelayAutoclick = 100;

    // The token every flow step receives, read afresh at each use.
    static Engine::CancellationToken AppToken();
    // Makes a fresh source current, then cancels and disposes the old one.
    static void CancelFlow();
    static void BeginFastmode();
    static void EndFastmode();

    // Activates `inFlow`, deactivates `outFlow` (if any), then runs `inFlow`.
    Engine::Task<> RunFlow(Flowable& inFlow, Flowable* outFlow);
    // Shows the connection panel for a failed remote download unless its response code is 200.
    void AssetCatalogExceptionsHandler(const std::exception_ptr& error);

    // Full-screen black cover shown until the user profile is restored.
    Engine::Ref<Engine::GameObject> _blackBgNoFade;

    void Start() override;

    // Flows run so far (intro counts), for tests and the headless trace.
    int flowsRun() const { return _flowsRun; }

    // The loop has no recovery: an exception that escapes a flow ends it. It is logged as an
    // unhandled error and told here, so the program can offer the player a way out.
    Engine::Event<const std::exception_ptr&> OnFlowLoopFailed;
    // Bringing the game up failed: creating the managers, or restoring the user profile before the
    // first flow. Nothing is logged and no flow runs; the program reports the error and ends.
    Engine::Event<const std::exception_ptr&> OnStartUpFailed;

private:
    Engine::Routine StartUp();
    Engine::Task<> RunApplicationV2();
    Engine::Task<> RunFlowLoop();
    std::unique_ptr<Flowable> MakeFlow(EFlow kind);

    ApplicationSetup _setup;
    int _flowsRun = 0;
    bool _startedUp = false;  // the managers exist and the user profile is restored
    static inline bool _fastMode = false;
    static inline std::unique_ptr<Engine::CancellationTokenSource> _mainCancel;
};

}  // namespace Kalvo::Controller
