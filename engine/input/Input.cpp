#include "engine/input/Input.h"

#include <algorithm>

#include "engine/loop/Reset.h"

namespace Engine {

namespace {
struct State {
    Vector3 acceleration{0, 0, -1};
    Vector2 pointer;
    bool down = false;
    bool pressed = false, released = false;  // this frame
    std::vector<int> keys;
};
State& S() {
    static State s = [] {
        AddResetHook([] { Input::Reset(); });
        return State{};
    }();
    return s;
}
}  // namespace

Vector3 Input::acceleration() { return S().acceleration; }
void Input::SetAcceleration(Vector3 a) { S().acceleration = a; }
Vector2 Input::pointerPosition() { return S().pointer; }
bool Input::pointerDown() { return S().down; }
bool Input::GetPointerDown() { return S().pressed; }
bool Input::GetPointerUp() { return S().released; }
bool Input::GetKeyDown(int key) { return std::find(S().keys.begin(), S().keys.end(), key) != S().keys.end(); }
bool Input::anyKeyDown() { return !S().keys.empty(); }

void Input::Feed(const std::vector<InputEvent>& events) {
    State& s = S();
    s.keys.clear();
    s.pressed = s.released = false;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: s.down = s.pressed = true; s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::PointerUp: s.down = false; s.released = true; s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::PointerMove: s.pointer = {e.x, e.y}; break;
            case InputEvent::Kind::Key: s.keys.push_back(e.key); break;
            case InputEvent::Kind::Tilt: s.acceleration = {e.ax, e.ay, e.az}; break;
            default: break;
        }
    }
}

void Input::Reset() { S() = State{}; }

}  // namespace Engine
