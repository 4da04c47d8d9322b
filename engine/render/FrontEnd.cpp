/*
 * Joins a renderer to the main loop. In the input phase the renderer's events go through the
 * filters and then to Input and the UI; in the render phase the UI is laid out into a draw list
 * and handed to the renderer. Kinds other than the terminal are made by functions in a shared
 * table, so InstallBackend has to run before Create asks for such a kind.
 */
#include "engine/render/FrontEnd.h"

#include <iostream>
#include <map>

#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/render/SceneView.h"
#include "engine/render/Screen.h"
#include "engine/render/TerminalRenderer.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Never destroyed, so code that runs at exit can still use it.
std::map<FrontEndKind, FrontEnd::RendererMaker>& Makers() {
    static auto& makers = *new std::map<FrontEndKind, FrontEnd::RendererMaker>;
    return makers;
}

}  // namespace

void FrontEnd::InstallBackend(FrontEndKind kind, RendererMaker make) { Makers()[kind] = std::move(make); }

std::unique_ptr<FrontEnd> FrontEnd::Create(FrontEndKind kind, const FrontEndOptions& o, std::string* error) {
    std::unique_ptr<Renderer> r;
    if (kind == FrontEndKind::Terminal) {
        r = std::make_unique<TerminalRenderer>(o.inputFd, o.out ? *o.out : std::cout, static_cast<float>(o.width),
                                               static_cast<float>(o.height));
    } else if (const auto it = Makers().find(kind); it != Makers().end() && it->second) {
        r = it->second(o, error);
        if (!r) return nullptr;
    } else {
        if (error) *error = "no renderer for this front end: the program does not link the platform library";
        return nullptr;
    }
    return std::unique_ptr<FrontEnd>(new FrontEnd(kind, std::move(r)));
}

void FrontEnd::PollInput() {
    _events.clear();
    _renderer->Poll(_events);
    // Injected events follow the renderer's own. The queue is emptied before the filters run, so
    // whatever a filter injects waits for the next poll.
    _events.insert(_events.end(), _injected.begin(), _injected.end());
    _injected.clear();
    // Filters come before the scan for Quit and Resize, so events they add or remove count there
    // too.
    for (const auto& filter : _filters) filter(_inputFrame, _events);
    ++_inputFrame;
    for (const auto& e : _events) {
        if (e.kind == InputEvent::Kind::Quit) _quit = true;
        if (e.kind == InputEvent::Kind::Resize) _renderer->Resize(e.x, e.y);
    }
    Input::Feed(_events);
    UiSystem::Dispatch(_events);
}

void FrontEnd::Render() {
    // Set before the layout, so code that asks Screen while the UI is built gets this frame's
    // size.
    Screen::Set(_renderer->width(), _renderer->height());
    UiSystem::BuildFrame(_frame, _renderer->width(), _renderer->height(), _kind == FrontEndKind::Terminal);
    // Only the window draws 3D; the other front ends keep the scene graph as it is.
    _frame.scene = _kind == FrontEndKind::Window ? SceneView::Collect(_renderer->width(), _renderer->height()) : nullptr;
    _renderer->Present(_frame);
}

void FrontEnd::Attach() {
    _inputHook = MainLoop().InputPhase().Connect([this] { PollInput(); });
    _renderHook = MainLoop().RenderPhase().Connect([this] { Render(); });
}

void FrontEnd::RunFrame() {
    if (!_inputHook.connected()) Attach();
    MainLoop().Tick();
    // Passed on after the tick, so the frame that read the Quit event still runs to its end.
    if (_quit) MainLoop().Quit();
}

void FrontEnd::ConfigureClock() {
    if (_kind == FrontEndKind::Headless) MainLoop().UseVirtualClock();
    else MainLoop().UseRealClock(60);
}

}  // namespace Engine
