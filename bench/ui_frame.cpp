// Frame cost of a UI scene with 2,000 elements: 50 animated panels of 40 elements each (panel,
// header, texts, buttons with labels, icons), shown and hidden by their animation state machines
// while the frame runs. One benchmark is the headless front end (layout, draw list, touch targets,
// animators, panel routines); the other the SDL2 window with software rendering, which needs a
// display (Xvfb) or SDL's dummy driver and is skipped when neither is there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/FireAndForget.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/PanelController.h"

namespace {

constexpr int kPanels = 50;
constexpr int kElementsPerPanel = 40;

// A canvas element at (x, y) of its parent, w x h.
Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent, float x, float y, float w, float h) {
    return EngineTesting::MakeElement(name.c_str(), parent, x, y, x + w, y + h);
}

// One panel of kElementsPerPanel elements: the panel, a header text, then rows of a button with
// its label and an icon, and texts with rich-text markup.
Kalvo::View::AnimatorUIPanel& MakePanel(Engine::GameObject& canvas, int index) {
    const float x = static_cast<float>(index % 5) * 216, y = static_cast<float>(index / 5) * 192;
    Engine::GameObject& panel = Element("Panel" + std::to_string(index), canvas, x, y, 210, 186);
    panel.AddComponent<Engine::Image>().color = {0.1f, 0.2f, 0.3f, 0.9f};
    panel.AddComponent<Engine::CanvasGroup>();
    panel.AddComponent<Engine::Animator>().SetController(KalvoTest::FadingPanelController(0.3f));
    auto& p = panel.AddComponent<Kalvo::View::AnimatorUIPanel>();
    Element("Header", panel, 4, 160, 200, 24).AddComponent<Engine::Text>().SetText("<b>Panel</b> " + std::to_string(index));
    int made = 2;
    for (int row = 0; made < kElementsPerPanel; ++row) {
        const float ry = 150 - static_cast<float>(row % 12) * 12;
        Engine::GameObject& button = Element("Button", panel, 4, ry, 90, 11);
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
        ++made;
        if (made < kElementsPerPanel) {
            Element("Label", button, 0, 0, 90, 11).AddComponent<Engine::Text>().SetText("Go");
            ++made;
        }
        if (made < kElementsPerPanel) {
            Element("Icon", panel, 100, ry, 11, 11).AddComponent<Engine::Image>().sprite = "coin";
            ++made;
        }
        if (made < kElementsPerPanel) {
            Element("Price", panel, 115, ry, 90, 11).AddComponent<Engine::Text>().SetText(
                "<color=#e9d384>" + std::to_string(row * 25) + "</color> <sprite name=\"coin\">");
            ++made;
        }
    }
    return p;
}

struct UiScene {
    std::vector<Kalvo::View::AnimatorUIPanel*> panels;
    int next = 0;

    void Build() {
        Kalvo::View::RegisterUiTypes();
        Engine::GameObject& canvas = EngineTesting::MakeCanvas();
        EngineTesting::MakeEventSystem();
        for (int i = 0; i < kPanels; ++i) panels.push_back(&MakePanel(canvas, i));
        // Half the panels start shown, so shows and hides overlap all the time.
        for (int i = 0; i < kPanels; i += 2) Engine::FireAndForget(panels[i]->ShowAsync({}), "bench");
    }
    // Every frame one more panel starts to show or hide, unless it is still animating.
    void Step() {
        Kalvo::View::AnimatorUIPanel* p = panels[next];
        next = (next + 1) % kPanels;
        if (p->IsAnimating()) return;
        if (p->gameObject().activeSelf()) Engine::FireAndForget(p->HideAsync({}), "bench");
        else Engine::FireAndForget(p->ShowAsync({}), "bench");
    }
};

void Run(benchmark::State& state, Engine::FrontEnd& frontEnd, UiScene& scene) {
    for (int i = 0; i < 60; ++i) {  // settle: panels animating, caches warm
        scene.Step();
        frontEnd.RunFrame();
    }
    std::size_t drawn = 0;
    for (auto _ : state) {
        scene.Step();
        frontEnd.RunFrame();
        drawn += frontEnd.lastFrame().commands.size();
    }
    state.counters["elements"] = kPanels * kElementsPerPanel;
    state.counters["draw_commands"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

void HeadlessUiFrame(benchmark::State& state) {
    Engine::Reset();
    UiScene scene;
    scene.Build();
    Engine::FrontEndOptions o;
    o.width = 1080;
    o.height = 1920;
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
    frontEnd->ConfigureClock();
    Run(state, *frontEnd, scene);
    frontEnd.reset();
    Engine::Reset();
}
BENCHMARK(HeadlessUiFrame)->Unit(benchmark::kMicrosecond);

void SdlSoftwareUiFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::Reset();
    UiScene scene;
    scene.Build();
    Engine::FrontEndOptions o;
    o.width = 540;
    o.height = 960;
    o.software = true;
    std::string error;
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Window, o, &error);
    if (!frontEnd) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // The virtual clock: frames as fast as they draw, not paced to 60 per second.
    Engine::MainLoop().UseVirtualClock();
    Run(state, *frontEnd, scene);
    frontEnd.reset();
    Engine::Reset();
}
BENCHMARK(SdlSoftwareUiFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
