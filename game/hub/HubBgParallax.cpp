/*
 * Shifts four layers from their starting positions by one shared, smoothed offset that each layer
 * scales by its own coefficient. Awake records the layout and the device's tilt, and Update
 * measures against both, so the pose at start counts as level.
 */
#include "game/hub/HubBgParallax.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/input/Input.h"

namespace Kalvo::View {

void HubBgParallax::Fields(Engine::Visitor& v) {
    v("_spades", _spades)("_hearts", _hearts)("_diamonds", _diamonds)("_clubs", _clubs)("max", max)(
        "_coefSpades", _coefSpades)("_coefHeats", _coefHeats)("_coefDiamonds", _coefDiamonds)("_coefClubs", _coefClubs)(
        "_damping", _damping);
}

void HubBgParallax::Awake() {
    auto at = [](const Engine::Ref<Engine::RectTransform>& r) { return r ? r->anchoredPosition : Engine::Vector2{}; };
    _initialPosSpades = at(_spades);
    _initialPosHearts = at(_hearts);
    _initialPosDiamonds = at(_diamonds);
    _initialPosClubs = at(_clubs);
    const auto a = Engine::Input::acceleration();
    _initialDevicePosition = {a.x, a.y};
}

void HubBgParallax::Update() {
    const auto a = Engine::Input::acceleration();
    // Reduced motion: the suits stay where they are drawn.
    const bool still = Engine::Motion::Reduced();
    // Under reduced motion the target becomes 0, so a layer already shifted eases back instead of
    // jumping.
    tx = still ? 0 : std::clamp(a.x - _initialDevicePosition.x, -1.f, 1.f);
    ty = still ? 0 : a.y - _initialDevicePosition.y;
    // With the defaults and tx at 0.5 the target is 10, and the offset goes 0, 5, 7.5, 8.75; the
    // spades, at 0.8, move 4, 6, 7.
    _tmpPos.x += (max.x * tx - _tmpPos.x) * _damping.x;
    _tmpPos.y += (max.y * ty - _tmpPos.y) * _damping.y;
    auto place = [this](const Engine::Ref<Engine::RectTransform>& r, Engine::Vector2 initial, float coef) {
        if (r) r->anchoredPosition = {initial.x + _tmpPos.x * coef, initial.y + _tmpPos.y * coef};
    };
    place(_spades, _initialPosSpades, _coefSpades);
    place(_hearts, _initialPosHearts, _coefHeats);
    place(_diamonds, _initialPosDiamonds, _coefDiamonds);
    place(_clubs, _initialPosClubs, _coefClubs);
}

}  // namespace Kalvo::View
