#pragma once
// The terminal front end (also the accessibility mode): prints the visible texts of the top-most
// screen and numbers its pressable buttons whenever they change; typing a number and Enter
// presses that button, "q" quits. Plain lines only, so a screen reader reads them as they come.
// A screen with buttons prints at once; one without that follows it (the press's panel leaving
// while the next arrives) prints once it has held still for a moment, so a cross-fade does not
// print its half-way states.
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

    // The text printed for a screen; the buttons are numbered from 1 in screen order.
    static std::string Describe(const std::vector<ScreenItem>& screen);

private:
    void HandleLine(const std::string& line, std::vector<InputEvent>& out);

    int _fd;
    std::ostream& _out;
    float _w, _h;
    std::string _last;
    std::string _settling;       // a screen without buttons waiting to hold still before it prints
    int _settlingFrames = 0;
    bool _lastHadButtons = false;
    std::string _pending;  // input read so far without its line end
    std::vector<ScreenRect> _buttons;
    bool _presented = false;
};

}  // namespace Engine
