#pragma once
// One input event from a front end: pointer, wheel, key, typed text, device tilt, window, quit, or a
// command line typed for the debug console.
#include <string>

namespace Engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Key, Tilt, Resize, Quit, Wheel, Command, Text };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;        // pointer position in screen pixels (y down); Resize: new size; Wheel: y > 0 scrolls up
    int pointerId = 0;         // 0 = mouse, touches from 1
    int key = 0;               // Key: the character or key code
    float ax = 0, ay = 0, az = 0;  // Tilt: acceleration in g
    std::string text;          // Command: the line, without its newline; Text: what a key typed (UTF-8)
};

}  // namespace Engine
