#include "game/minigames/CarStageTouch.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Kalvo::Controller {

int CarStageTouch::CarAt(Engine::Vector2 p, float width, float height) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return -1;
    int best = -1;
    float bestDistance = pickShare * width;
    for (std::size_t i = 0; i < _cars.size(); ++i) {
        if (!_cars[i]) continue;
        // The middle of the body, not the ground point under it.
        const Engine::Vector3 world = _cars[i]->position() + Engine::Vector3{0, 0.6f, 0};
        const Engine::Vector3 s = camera->WorldToScreenPoint(world, width, height);
        if (s.z <= 0) continue;
        const float d = std::hypot(s.x - p.x, s.y - p.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CarStageTouch::OnPointerClick(Engine::PointerEventData& e) {
    const int car = CarAt(e.position, Engine::Screen::width(), Engine::Screen::height());
    if (car >= 0) OnCarTapped.Invoke(car);
}

void CarStageTouch::OnEndDrag(Engine::PointerEventData& e) {
    const float dx = e.position.x - e.pressPosition.x;
    if (std::abs(dx) < swipeShare * Engine::Screen::width()) return;
    // The stage follows the finger: dragging to the left brings the next car in.
    OnSwipe.Invoke(dx < 0);
}

}  // namespace Kalvo::Controller
