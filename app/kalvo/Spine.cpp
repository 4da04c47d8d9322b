#include "app/kalvo/Spine.h"

#include <iostream>

#include "app/kalvo/GameSetup.h"
#include "engine/loop/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/ApplicationSetup.h"

namespace Kalvo::App {

int RunSpine(Engine::FrontEndKind kind, long long frames) {
    std::string error;
    Engine::FrontEndOptions options;
    auto frontEnd = Engine::FrontEnd::Create(kind, options, &error);
    if (!frontEnd) {
        std::cerr << "kalvo: cannot open the window (" << error << "); try --tui or --headless\n";
        return 1;
    }
    frontEnd->ConfigureClock();
    frontEnd->Attach();

    // The screens of the flows are not part of the game yet: every flow is a traced stand-in.
    Kalvo::ApplicationSetup setup = MakeGameSetup();
    auto& start = Engine::Scenes().CreateScene("Start");
    auto& runner = start.CreateObject("ApplicationRunner").AddComponent<Controller::ApplicationRunner>(std::move(setup));
    // Nothing runs once the loop has failed: end the program with the error rather than hang.
    bool failed = false;
    auto failure = runner.OnFlowLoopFailed.Connect([&](const std::exception_ptr&) { failed = true; });

    for (long long i = 0; frames < 0 || i < frames; ++i) {
        frontEnd->RunFrame();
        if (failed || frontEnd->quitRequested()) break;
    }
    EndGame();
    return failed ? 1 : 0;
}

}  // namespace Kalvo::App
