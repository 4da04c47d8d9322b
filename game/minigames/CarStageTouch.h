#pragma once
// The touch surface over a stage of cars: a tap near a car on screen picks that car, a sideways
// drag steps to the next (drag left) or previous (drag right) one. Needs a graphic that takes
// touches on its object, and the main camera to see where the cars are on screen.
#include <vector>

#include "engine/async/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace Kalvo::Controller {

class CarStageTouch final : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IDragHandler {
public:
    Engine::Event<int> OnCarTapped;  // index of the car
    Engine::Event<bool> OnSwipe;     // true: to the next car

    void SetCars(std::vector<Engine::Ref<Engine::Transform>> cars) { _cars = std::move(cars); }
    // The car drawn nearest to the screen point, when it is near enough to be the one meant; -1 otherwise.
    int CarAt(Engine::Vector2 screenPoint, float width, float height) const;

    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData& e) override;

    // A drag shorter than this share of the screen's width is no swipe.
    float swipeShare = 0.12f;
    // A tap counts for a car this far from its centre, as a share of the screen's width.
    float pickShare = 0.3f;

    void Fields(Engine::Visitor& v) override { v("swipeShare", swipeShare)("pickShare", pickShare); }

private:
    std::vector<Engine::Ref<Engine::Transform>> _cars;
};

}  // namespace Kalvo::Controller
