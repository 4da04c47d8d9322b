// Frame cost of the headless loop: 10,000 active components each doing a little work in Update.
// The "per_component" counter is the time of one frame divided by the component count.
#include <benchmark/benchmark.h>

#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kComponents = 10000;

struct Spinner : Engine::Component {
    float angle = 0;
    void Update() override { angle += 90.f * Engine::Time::deltaTime(); }
};

// `perObject` components on each of kComponents / perObject objects.
void FrameLoop(benchmark::State& state) {
    const int perObject = static_cast<int>(state.range(0));
    Engine::Reset();
    for (int i = 0; i < kComponents / perObject; ++i) {
        Engine::GameObject& o = Engine::GameObject::Create("spinner");
        for (int c = 0; c < perObject; ++c) o.AddComponent<Spinner>();
    }
    Engine::MainLoop().RunFrames(2);  // Start runs in the first frame
    for (auto _ : state) Engine::MainLoop().Tick();
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}

// The same frame with no components: what the loop itself costs.
void EmptyFrame(benchmark::State& state) {
    Engine::Reset();
    for (auto _ : state) Engine::MainLoop().Tick();
    Engine::Reset();
}

}  // namespace

BENCHMARK(FrameLoop)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyFrame)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
