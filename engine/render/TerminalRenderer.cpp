#include "engine/render/TerminalRenderer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace Engine {

namespace {

// Texts as a reader meets them, row by row from the top (a name plate drawn over its bubble comes
// before the bubble's line), then the buttons in screen order.
std::vector<const ScreenItem*> ReadingOrder(const std::vector<ScreenItem>& screen) {
    std::vector<const ScreenItem*> out;
    for (const auto& item : screen) out.push_back(&item);
    constexpr float kRow = 8;  // texts whose tops are this close share a row
    std::stable_sort(out.begin(), out.end(), [](const ScreenItem* a, const ScreenItem* b) {
        if (a->button != b->button) return b->button;
        if (a->button) return false;
        const float ra = std::floor(a->rect.y / kRow), rb = std::floor(b->rect.y / kRow);
        return ra != rb ? ra < rb : a->rect.x < b->rect.x;
    });
    return out;
}

// The button that Enter alone presses: the one over (nearly) the whole screen, a line's "read on",
// when there is exactly one; else the only button there is beside those always at hand (a title
// card's store button is not what Enter means). 0: none; else its number.
int EnterButton(const std::vector<const ScreenItem*>& order, float screenArea) {
    int buttons = 0, whole = 0, wholeCount = 0, onlyOne = 0, others = 0;
    for (const ScreenItem* item : order) {
        if (!item->button) continue;
        ++buttons;
        if (screenArea > 0 && item->rect.CoversScreen(screenArea)) {
            whole = buttons;
            ++wholeCount;
        }
        if (!item->aside) {
            onlyOne = buttons;
            ++others;
        }
    }
    if (wholeCount == 1) return whole;
    return others == 1 ? onlyOne : 0;
}

}  // namespace

TerminalRenderer::TerminalRenderer(int inputFd, std::ostream& out, float width, float height)
    : _fd(inputFd), _out(out), _w(width), _h(height) {}

std::string TerminalRenderer::Describe(const std::vector<ScreenItem>& screen, float screenArea) {
    std::ostringstream s;
    int number = 0;
    const auto order = ReadingOrder(screen);
    for (const ScreenItem* item : order) {
        if (item->button) {
            s << ++number << ". " << (item->text.empty() ? "(button)" : item->text) << '\n';
            continue;
        }
        std::istringstream lines(item->text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) s << line << '\n';
    }
    const int enter = EnterButton(order, screenArea);
    if (number == 1 && enter == 1) s << "Press Enter or type 1 (q quits).\n";
    else if (enter > 0) s << "Press Enter to read on, or type a button number (q quits).\n";
    else if (number > 0) s << "Type a button number and press Enter (q quits).\n";
    return s.str();
}

void TerminalRenderer::Present(const DrawList& frame) {
    _presented = true;
    std::string text = Describe(frame.screen, _w * _h);
    constexpr int kLeavingFrames = 40;  // two thirds of a second at 60 frames per second
    if (text == _last) {
        // A press that changed nothing: after a moment the screen takes input again.
        _settling.clear();
        if (_pressed && ++_framesSincePress >= kLeavingFrames) _pressed = false;
        return;
    }
    bool hasButtons = false;
    for (const auto& item : frame.screen) hasButtons = hasButtons || item.button;
    // A screen prints once it holds still: leaving a screen with buttons starts a cross-fade, and
    // the options of a choice arrive one after another.
    const int steadyFrames = _pressed || (!hasButtons && _lastHadButtons) ? kLeavingFrames : 15;
    if (text != _settling) {
        _settling = text;
        _settlingFrames = 0;
    }
    // The first screen has nothing to settle from.
    if (++_settlingFrames < steadyFrames && !_last.empty()) return;
    _settling.clear();
    _pressed = false;
    // The same texts with their buttons arriving: only what is new is printed.
    const bool continues = !_last.empty() && !_lastHadButtons && text.starts_with(_last);
    _out << (continues ? text.substr(_last.size()) : "\n" + text) << std::flush;
    _lastHadButtons = hasButtons;
    _last = std::move(text);
    _buttons.clear();
    const auto order = ReadingOrder(frame.screen);
    for (const ScreenItem* item : order)
        if (item->button) _buttons.push_back(item->rect);
    _enterButton = EnterButton(order, _w * _h);
    _answerable = std::any_of(order.begin(), order.end(), [](const ScreenItem* i) { return i->button && !i->aside; });
}

void TerminalRenderer::HandleLine(const std::string& raw, std::vector<InputEvent>& out) {
    // ":jump ep2" is for the debug console, as typed.
    if (const auto at = raw.find_first_not_of(" \t"); at != std::string::npos && raw[at] == ':') {
        InputEvent command;
        command.kind = InputEvent::Kind::Command;
        command.text = raw.substr(at + 1);
        if (!command.text.empty() && command.text.back() == '\r') command.text.pop_back();
        out.push_back(command);
        return;
    }
    std::string line;
    for (char c : raw)
        if (!std::isspace(static_cast<unsigned char>(c))) line += c;
    // Enter alone presses the only button: reading on is one key.
    if (line.empty() && _enterButton > 0) line = std::to_string(_enterButton);
    if (line.empty()) {
        // Nothing here answers Enter yet (a title card, a line whose read-on is still coming): what
        // was typed after it waits for the next screen instead of landing on this one.
        if (!_answerable) StartLeaving();
        return;
    }
    if (line == "q" || line == "Q") {
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        out.push_back(quit);
        return;
    }
    if (line == "h" || line == "H") {  // the history, as the key does in the window
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = 'h';
        out.push_back(e);
        StartLeaving();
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
    StartLeaving();
}

void TerminalRenderer::StartLeaving() {
    _pressed = true;
    _framesSincePress = 0;
}

void TerminalRenderer::Poll(std::vector<InputEvent>& out) {
    // Lines typed before the first screen, or after a press before the next screen, wait for it.
    if (!_presented) return;
    while (_fd >= 0) {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
        char buf[256];
        const ssize_t n = ::read(_fd, buf, sizeof buf);
        if (n <= 0) {
            _fd = -1;  // end of input: keep running without it
            break;
        }
        _pending.append(buf, static_cast<std::size_t>(n));
    }
    for (std::size_t nl; !_pressed && (nl = _pending.find('\n')) != std::string::npos;) {
        const std::string line = _pending.substr(0, nl);
        _pending.erase(0, nl + 1);
        HandleLine(line, out);
    }
}

}  // namespace Engine
