#pragma once
// The terminal front end (also the accessibility mode): prints the visible texts of the top-most
// screen in reading order and numbers its pressable buttons whenever they change; typing a number
// and Enter presses that button (Enter alone the only one), "h" is the H key (the history), "q" quits; what is typed after a press
// waits for the next screen. Plain lines only, so a screen reader reads them as they come.
// A screen prints once it has held still for a moment (longer after a press, while its panel
// leaves and the next arrives), so a cross-fade or options that arrive one by one do not print
// their half-way states.
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class TerminalRenderer final : public Renderer {
public:
    // Reads commands from the file descriptor `inputFd` without blocking; writes to `out`.
    TerminalRenderer(int inputFd, std::ostream& out, float width = 1080, float height = 1920);

    float width() const override { return _w; }
    float height() const override { return _h; }
    void Present(const DrawList& frame) override;
    void Poll(std::vector<InputEvent>& out) override;

    // The text printed for a screen: its texts row by row from the top, then the buttons numbered
    // from 1 in screen order. `screenArea` tells which button covers the screen (Enter's).
    static std::string Describe(const std::vector<ScreenItem>& screen, float screenArea = 0);

private:
    void HandleLine(const std::string& line, std::vector<InputEvent>& out);
    // Input went to the screen: it is leaving, and what is typed next waits for the next one.
    void StartLeaving();

    int _fd;
    std::ostream& _out;
    float _w, _h;
    std::string _last;
    std::string _settling;       // a screen without buttons waiting to hold still before it prints
    int _settlingFrames = 0;
    bool _lastHadButtons = false;
    bool _pressed = false;       // a press went out since the last print: its screen is leaving
    int _framesSincePress = 0;   // of an unchanged screen
    std::string _pending;  // input read so far without its line end
    std::vector<ScreenRect> _buttons;
    int _enterButton = 0;  // the number Enter alone presses; 0: none
    bool _answerable = false;  // a button other than those always at hand is on screen
    bool _presented = false;
};

}  // namespace Engine
