#include "engine/render/TerminalRenderer.h"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <sstream>

namespace Engine {

TerminalRenderer::TerminalRenderer(int inputFd, std::ostream& out, float width, float height)
    : _fd(inputFd), _out(out), _w(width), _h(height) {}

std::string TerminalRenderer::Describe(const std::vector<ScreenItem>& screen) {
    std::ostringstream s;
    int number = 0;
    for (const auto& item : screen) {
        if (item.button) {
            s << ++number << ". " << (item.text.empty() ? "(button)" : item.text) << '\n';
            continue;
        }
        std::istringstream lines(item.text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) s << line << '\n';
    }
    if (number > 0) s << "Type a button number and press Enter (q quits).\n";
    return s.str();
}

void TerminalRenderer::Present(const DrawList& frame) {
    _presented = true;
    std::string text = Describe(frame.screen);
    if (text == _last) return;
    bool hasButtons = false;
    for (const auto& item : frame.screen) hasButtons = hasButtons || item.button;
    // Leaving a screen with buttons starts a transition: wait for it to end.
    if (!hasButtons && _lastHadButtons) {
        constexpr int kSteadyFrames = 40;  // two thirds of a second at 60 frames per second
        if (text != _settling) {
            _settling = text;
            _settlingFrames = 0;
        }
        if (++_settlingFrames < kSteadyFrames) return;
    }
    _settling.clear();
    _lastHadButtons = hasButtons;
    _last = std::move(text);
    _buttons.clear();
    for (const auto& item : frame.screen)
        if (item.button) _buttons.push_back(item.rect);
    _out << "\n" << _last << std::flush;
}

void TerminalRenderer::HandleLine(const std::string& raw, std::vector<InputEvent>& out) {
    std::string line;
    for (char c : raw)
        if (!std::isspace(static_cast<unsigned char>(c))) line += c;
    if (line.empty()) return;
    if (line == "q" || line == "Q") {
        out.push_back({InputEvent::Kind::Quit});
        return;
    }
    int n = 0;
    for (char c : line) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || n > 1000) {
            _out << "Not a button number: " << line << '\n' << std::flush;
            return;
        }
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > static_cast<int>(_buttons.size())) {
        _out << "There is no button " << n << ".\n" << std::flush;
        return;
    }
    const ScreenRect& r = _buttons[n - 1];
    InputEvent e;
    e.x = r.x + r.w / 2;
    e.y = r.y + r.h / 2;
    e.pointerId = 0;
    e.kind = InputEvent::Kind::PointerDown;
    out.push_back(e);
    e.kind = InputEvent::Kind::PointerUp;
    out.push_back(e);
}

void TerminalRenderer::Poll(std::vector<InputEvent>& out) {
    // Numbers typed before the first screen was printed wait for it.
    if (_fd < 0 || !_presented) return;
    for (;;) {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        char buf[256];
        const ssize_t n = ::read(_fd, buf, sizeof buf);
        if (n <= 0) {
            _fd = -1;  // end of input: keep running without it
            return;
        }
        _pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = _pending.find('\n')) != std::string::npos;) {
            HandleLine(_pending.substr(0, nl), out);
            _pending.erase(0, nl + 1);
        }
    }
}

}  // namespace Engine
