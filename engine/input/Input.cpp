/*
 * Keeps one process-wide input snapshot that the static getters read and Feed rewrites. Keys,
 * wheel travel and the press and release flags last until the next Feed, while the pointer
 * position, held state and acceleration carry over until an event changes them. SetAcceleration
 * and Reset write to the same snapshot directly.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/loop/Reset.h"

namespace Engine {

namespace {
struct InputState {
    Vector3 acceleration{0, 0, -1};
    Vector2 pointer;
    bool down = false;
    bool pressed = false, released = false;  // this frame
    std::vector<int> keys;
    float wheel = 0;
};
// The first call also registers the reset hook, so it is added once, and only if input is ever
// touched.
InputState& Inputs() {
    static InputState s = [] {
        AddResetHook([] { Input::Reset(); });
        return InputState{};
    }();
    return s;
}
}  // namespace

Vector3 Input::acceleration() { return Inputs().acceleration; }
void Input::SetAcceleration(Vector3 a) { Inputs().acceleration = a; }
Vector2 Input::pointerPosition() { return Inputs().pointer; }
bool Input::pointerDown() { return Inputs().down; }
bool Input::GetPointerDown() { return Inputs().pressed; }
bool Input::GetPointerUp() { return Inputs().released; }
bool Input::GetKeyDown(int key) { return std::find(Inputs().keys.begin(), Inputs().keys.end(), key) != Inputs().keys.end(); }
bool Input::anyKeyDown() { return !Inputs().keys.empty(); }
float Input::wheel() { return Inputs().wheel; }

void Input::Feed(const std::vector<InputEvent>& events) {
    InputState& s = Inputs();
    s.keys.clear();
    s.wheel = 0;
    s.pressed = s.released = false;
    for (const auto& e : events) {
        switch (e.kind) {
            // A tap that begins and ends within one feed leaves pressed and released both true and
            // down false.
            case InputEvent::Kind::PointerDown: s.down = s.pressed = true; s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::PointerUp: s.down = false; s.released = true; s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::PointerMove: s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::Key: s.keys.push_back(e.key); break;
            case InputEvent::Kind::Tilt: s.acceleration = {e.ax, e.ay, e.az}; break;
            // Wheel events of one feed add up: 1, 1 and -1 give 1.
            case InputEvent::Kind::Wheel: s.wheel += e.y; break;
            default: break;
        }
    }
}

void Input::Reset() { Inputs() = InputState{}; }

}  // namespace Engine
