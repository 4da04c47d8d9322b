#pragma once
// One input event from a front end: pointer, wheel, key, device tilt, window or quit.
#include <string>

namespace Engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Key, Tilt, Resize, Quit, Wheel };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;        // pointer position in screen pixels (y down); Resize: new size; Wheel: y > 0 scrolls up
    int pointerId = 0;         // 0 = mouse, touches from 1
    int key = 0;               // Key: the character or key code
    float ax = 0, ay = 0, az = 0;  // Tilt: acceleration in g
};

}  // namespace Engine
