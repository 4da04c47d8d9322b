#include "engine/render/FrontEnd.h"

#include <iostream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TerminalRenderer.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

std::unique_ptr<FrontEnd> FrontEnd::Create(FrontEndKind kind, const FrontEndOptions& o, std::string* error) {
    std::unique_ptr<Renderer> r;
    switch (kind) {
        case FrontEndKind::Window: {
            SdlOptions so;
            so.width = o.width;
            so.height = o.height;
            so.title = o.title;
            so.software = o.software;
            so.hidden = o.hidden;
            so.spriteDir = o.spriteDir;
            r = SdlRenderer::Create(so, error);
            if (!r) return nullptr;
            // The window is heard; terminal and headless runs keep the silent back end.
            if (Audio().backend().name() == "silent") Audio().SetBackend(MakeSdlAudioBackend());
            break;
        }
        case FrontEndKind::Terminal:
            r = std::make_unique<TerminalRenderer>(o.inputFd, o.out ? *o.out : std::cout, static_cast<float>(o.width),
                                                   static_cast<float>(o.height));
            break;
        case FrontEndKind::Headless:
            r = std::make_unique<HeadlessRenderer>(static_cast<float>(o.width), static_cast<float>(o.height), o.spriteDir);
            break;
    }
    return std::unique_ptr<FrontEnd>(new FrontEnd(kind, std::move(r)));
}

void FrontEnd::PollInput() {
    _events.clear();
    _renderer->Poll(_events);
    _events.insert(_events.end(), _injected.begin(), _injected.end());
    _injected.clear();
    for (const auto& e : _events)
        if (e.kind == InputEvent::Kind::Quit) _quit = true;
    Input::Feed(_events);
    UiSystem::Dispatch(_events);
}

void FrontEnd::Render() {
    UiSystem::BuildFrame(_frame, _renderer->width(), _renderer->height(), _kind == FrontEndKind::Terminal);
    _renderer->Present(_frame);
}

void FrontEnd::Attach() {
    _inputHook = MainLoop().InputPhase().Connect([this] { PollInput(); });
    _renderHook = MainLoop().RenderPhase().Connect([this] { Render(); });
}

void FrontEnd::RunFrame() {
    if (!_inputHook.connected()) Attach();
    MainLoop().Tick();
    if (_quit) MainLoop().Quit();
}

void FrontEnd::ConfigureClock() {
    if (_kind == FrontEndKind::Headless) MainLoop().UseVirtualClock();
    else MainLoop().UseRealClock(60);
}

}  // namespace Engine
