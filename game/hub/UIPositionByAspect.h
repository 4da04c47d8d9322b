#pragma once
// Places an interface element by the screen's shape: its anchored position moves between the
// positions set for a 4:3, a 16:9 and a 21:9 screen, in proportion to the aspect between them,
// and stays at the nearest one beyond them. Placed once, when the element is created.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Kalvo::View {

class UIPositionByAspect : public Engine::Component {
public:
    static constexpr float AspectMin = 4.f / 3.f;
    static constexpr float AspectPreferred = 16.f / 9.f;
    static constexpr float AspectMax = 21.f / 9.f;

    Engine::Vector2 posMin, posPreferred, posMax;
    bool drawPlacementIndicator = true;  // an authoring aid; nothing here draws it
    float currAspect = 0;
    Engine::Vector2 currAnchoredPos;

    // The position for a screen of width ÷ height `aspect`.
    Engine::Vector2 PositionFor(float aspect) const;

    void Fields(Engine::Visitor& v) override {
        v("posMin", posMin)("posPreferred", posPreferred)("posMax", posMax)("drawPlacementIndicator",
                                                                            drawPlacementIndicator);
    }

protected:
    void Awake() override;
};

}  // namespace Kalvo::View
