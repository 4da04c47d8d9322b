#pragma once
// The input state the game reads directly: device tilt, the pointer and the keys pressed this
// frame. Front ends feed it once per frame before the update.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Input {
public:
    // Acceleration of the device in g; (0, 0, -1) is a phone lying flat, screen up.
    static Vector3 acceleration();
    static void SetAcceleration(Vector3 a);
    static Vector2 pointerPosition();
    static bool pointerDown();
    // Whether the primary pointer went down / up during this frame.
    static bool GetPointerDown();
    static bool GetPointerUp();
    // Keys pressed since the last BeginFrame.
    static bool GetKeyDown(int key);
    static bool anyKeyDown();

    // Clears the per-frame keys, then applies `events` in order.
    static void Feed(const std::vector<InputEvent>& events);
    static void Reset();
};

}  // namespace Engine
