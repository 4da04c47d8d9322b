#pragma once
// The hub's background of four card-suit layers that drift with the device's tilt, each by its
// own depth, easing half of the way each frame.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Kalvo::View {

class HubBgParallax : public Engine::Component {
public:
    Engine::Vector2 max{20, 20};
    float tx = 0, ty = 0;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> _spades, _hearts, _diamonds, _clubs;
    float _coefSpades = 0.8f, _coefHeats = 1.2f, _coefDiamonds = 0.5f, _coefClubs = 0.2f;
    Engine::Vector2 _damping{0.5f, 0.5f};
    Engine::Vector2 _initialPosSpades, _initialPosHearts, _initialPosDiamonds, _initialPosClubs;
    Engine::Vector2 _tmpPos{0, 0};
    Engine::Vector2 _initialDevicePosition;
};

}  // namespace Kalvo::View
