#pragma once
// The debug console on screen. In the window F1 or ` opens a panel over the top of the game with
// the answers so far and the line being typed; Enter runs the line, Up brings the last one back,
// Escape or the key again closes it, and while it is open the game sees no keys. In the terminal
// a line typed with ":" in front runs as a command and its answer is printed; headless (a replay)
// the answers go to the log.
#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/kalvo/DebugConsole.h"
#include "engine/input/InputEvent.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Kalvo::App {

class ConsolePanel {
public:
    // `terminal`: where the terminal's answers go (std::cout when null).
    explicit ConsolePanel(std::ostream* terminal = nullptr) : _terminal(terminal) {}
    ~ConsolePanel();
    ConsolePanel(const ConsolePanel&) = delete;
    ConsolePanel& operator=(const ConsolePanel&) = delete;

    // Takes its keys and command lines from this front end's input, before the game sees it.
    void Attach(Engine::FrontEnd& frontEnd);
    bool open() const { return _open; }
    // What the panel shows now, line by line: its answers, then the line typed ("> jump ep2_").
    std::string shownText() const;

    // Handles one frame's events: the console's own leave the list while it is open.
    void Filter(std::vector<Engine::InputEvent>& events);

private:
    void Toggle();
    void Submit(const std::string& line, bool fromTerminal);
    void Redraw();
    void Build();

    std::ostream* _terminal;
    Engine::FrontEndKind _kind = Engine::FrontEndKind::Headless;
    DebugConsole _console;
    bool _open = false;
    std::string _line, _last;
    std::deque<std::string> _answers;  // the last lines shown
    Engine::Ref<Engine::GameObject> _root;
    std::vector<Engine::Ref<Engine::Text>> _rows;  // one per answer line, top down
    Engine::Ref<Engine::Text> _input;
};

}  // namespace Kalvo::App
