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
#include "engine/anim/AnimatorController.h"
#include "engine/async/FireAndForget.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/UiTypes.h"

namespace {

constexpr int kPanels = 50;
constexpr int kElementsPerPanel = 40;

// Hidden --show--> Showing (0.3 s fade and scale in) --> Shown --hide--> Hiding (0.3 s out) --> Hidden.
std::shared_ptr<Engine::AnimatorController> PanelController() {
    using namespace Engine;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"show", AnimatorParameterType::Trigger, 0}, {"hide", AnimatorParameterType::Trigger, 0}};
    auto clip = [](const char* name, float from, float to) {
        AnimationClip clip{name, 0.3f, false, {}};
        clip.curves.push_back({"", "CanvasGroup.alpha", {{{0, from}, {0.3f, to}}}});
        const float s0 = 0.85f + 0.15f * from, s1 = 0.85f + 0.15f * to;
        clip.curves.push_back({"", "Transform.localScale.x", {{{0, s0}, {0.3f, s1}}}});
        clip.curves.push_back({"", "Transform.localScale.y", {{{0, s0}, {0.3f, s1}}}});
        return clip;
    };
    c->clips = {clip("show", 0, 1), clip("hide", 1, 0)};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultState = "Hidden";
    layer.states = {{"Hidden", "", 1}, {"Showing", "show", 1}, {"Shown", "", 1}, {"Hiding", "hide", 1}};
    auto on = [](const char* from, const char* to, const char* trigger) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions = {{trigger, AnimatorConditionMode::If, 0}};
        return t;
    };
    auto exit = [](const char* from, const char* to) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.hasExitTime = true;
        return t;
    };
    layer.transitions = {on("Hidden", "Showing", "show"), on("Shown", "Hiding", "hide"), exit("Showing", "Shown"),
                         exit("Hiding", "Hidden")};
    c->layers.push_back(layer);
    return c;
}

Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent, float x, float y, float w, float h) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return go;
}

// One panel of kElementsPerPanel elements: the panel, a header text, then rows of a button with
// its label and an icon, and texts with rich-text markup.
Kalvo::View::AnimatorUIPanel& MakePanel(Engine::GameObject& canvas, int index) {
    const float x = static_cast<float>(index % 5) * 216, y = static_cast<float>(index / 5) * 192;
    Engine::GameObject& panel = Element("Panel" + std::to_string(index), canvas, x, y, 210, 186);
    panel.AddComponent<Engine::Image>().color = {0.1f, 0.2f, 0.3f, 0.9f};
    panel.AddComponent<Engine::CanvasGroup>();
    panel.AddComponent<Engine::Animator>().SetController(PanelController());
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
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>().Stretch();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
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
