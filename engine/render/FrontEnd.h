#pragma once
// The three ways to run the game: a window, the terminal, or headless. A front end owns its
// renderer, feeds the frame's input to the input state and the UI, and draws the UI each frame.
// The window and headless renderers are back ends of the platform library, installed when a
// program starts; the terminal needs none.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class FrontEndKind { Window, Terminal, Headless };

struct FrontEndOptions {
    int width = 540;    // window points, or the logical screen of the terminal and headless modes
    int height = 960;
    std::string title = "Kalvo";
    bool software = false;     // window: force software rendering
    bool fullscreen = false;   // window: fill the display
    bool exactSize = false;    // window: keep width x height rather than fitting them to the display
    bool hidden = false;       // window: do not show it (tests)
    std::string spriteDir;     // window and screenshots: where "<name>.png" sprites are
    int inputFd = 0;           // terminal: where commands are read
    std::ostream* out = nullptr;  // terminal: where screens are printed (std::cout when null)
};

class FrontEnd {
public:
    // nullptr with `error` set when the back end cannot start (no display for the window, or no
    // back end installed for the kind).
    static std::unique_ptr<FrontEnd> Create(FrontEndKind kind, const FrontEndOptions& options = {},
                                            std::string* error = nullptr);

    // Opens a renderer of one kind; nullptr with `error` set when it cannot start.
    using RendererMaker = std::function<std::unique_ptr<Renderer>(const FrontEndOptions&, std::string* error)>;
    static void InstallBackend(FrontEndKind kind, RendererMaker make);

    FrontEndKind kind() const { return _kind; }
    Renderer& renderer() { return *_renderer; }

    // The input phase: polls the back end, updates Input, delivers pointers to the UI.
    void PollInput();
    // The render phase: lays out and draws the UI.
    void Render();
    // Hooks both phases into the main loop's input and render phases (until destroyed).
    void Attach();
    // One frame of the main loop (attaching first if needed).
    void RunFrame();
    // The loop's clock for this front end: real time at 60 FPS for the window and the terminal,
    // the virtual clock headless.
    void ConfigureClock();

    // Writes the last built frame as this back end draws it to a PNG (the window's pixels, or an
    // off-screen software painting headless); false for the terminal or on failure.
    bool Screenshot(const std::string& path) { return _renderer->Screenshot(_frame, path); }

    // Sees, and may change, each frame's events before the game does, in the order added: a
    // session's recording or replay, then the debug console. `frame` counts the input phases of
    // this front end from 0.
    using InputFilter = std::function<void(std::int64_t frame, std::vector<InputEvent>& events)>;
    void AddInputFilter(InputFilter filter) { _filters.push_back(std::move(filter)); }

    bool quitRequested() const { return _quit; }
    const DrawList& lastFrame() const { return _frame; }
    // Queues events as if the back end had produced them (tests, scripted demos).
    void Inject(const InputEvent& e) { _injected.push_back(e); }
    // A press and release at the centre of a screen rectangle, as a finger's tap.
    void InjectTap(const ScreenRect& r) {
        InputEvent e;
        e.x = r.x + r.w / 2;
        e.y = r.y + r.h / 2;
        e.kind = InputEvent::Kind::PointerDown;
        Inject(e);
        e.kind = InputEvent::Kind::PointerUp;
        Inject(e);
    }

private:
    FrontEnd(FrontEndKind kind, std::unique_ptr<Renderer> renderer) : _kind(kind), _renderer(std::move(renderer)) {}

    FrontEndKind _kind;
    std::unique_ptr<Renderer> _renderer;
    std::vector<InputEvent> _events;
    std::vector<InputEvent> _injected;
    DrawList _frame;
    std::vector<InputFilter> _filters;
    std::int64_t _inputFrame = 0;
    bool _quit = false;
    Connection _inputHook, _renderHook;
};

}  // namespace Engine
