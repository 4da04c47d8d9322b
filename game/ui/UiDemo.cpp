#include "game/ui/UiDemo.h"

#include <cstdlib>
#include <exception>
#include <iostream>

#include "engine/loop/Loop.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/UiTypes.h"

namespace Kalvo::View {

int RunUiDemo(Engine::FrontEndKind kind, long long frames) {
    RegisterUiTypes();
    Engine::FrontEndOptions options;
    const char* software = std::getenv("KALVO_SOFTWARE_RENDER");
    options.software = software && *software && *software != '0';
    std::string error;
    auto frontEnd = Engine::FrontEnd::Create(kind, options, &error);
    if (!frontEnd) {
        std::cerr << "kalvo: cannot open the window (" << error << "); try --tui or --headless\n";
        return 1;
    }
    try {
        Engine::Scenes().LoadAdditive("Scenes/DemoUI.scene");
    } catch (const std::exception& e) {
        std::cerr << "kalvo: cannot load the demo scene: " << e.what() << "\n";
        return 1;
    }
    frontEnd->ConfigureClock();
    frontEnd->Attach();
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        frontEnd->RunFrame();
        if (frontEnd->quitRequested()) break;
    }
    return 0;
}

}  // namespace Kalvo::View
