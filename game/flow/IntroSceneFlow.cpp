/*
 * Shows the intro panel, settles the graphics level and then holds for _delay seconds, each step
 * waiting for the one before.
 */
#include "game/flow/IntroSceneFlow.h"

#include "engine/async/Delay.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/BenchmarkTest.h"
#include "game/flow/ObjectLocator.h"
#include "game/ui/IntroPanel.h"

namespace Kalvo::Model::Flowables {

using Utils::GraphicsQuality;

Engine::Task<> IntroSceneFlow::FlowAsync(Engine::CancellationToken token) {
    auto* panel = Managers::Manager::ObjectLocator()->LocateUI<View::IntroPanel>();
    co_await panel->ShowAsync(token);
    GraphicsQuality::ELevel level = GraphicsQuality::Level();
    // None counts as no level chosen yet; any other level skips the benchmark.
    if (level == GraphicsQuality::ELevel::None) level = co_await RunBenchmarkAsync();
    GraphicsQuality::SetLevel(level, true);
    co_await Engine::Delay(static_cast<int>(_delay * 1000));
}

Engine::Task<GraphicsQuality::ELevel> IntroSceneFlow::RunBenchmarkAsync() {
    Engine::Scenes().LoadAdditive(Controller::BenchmarkTest::kScenePath);
    // A frame passes after the load before the lookup, which throws if the benchmark is not found.
    co_await Engine::NextFrame();
    auto* test = Managers::Manager::ObjectLocator()->LocateUI<Controller::BenchmarkTest>();
    co_return co_await test->StartTestAsync();
}

}  // namespace Kalvo::Model::Flowables
