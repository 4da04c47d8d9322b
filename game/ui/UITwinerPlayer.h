#pragma once
// Fans one factor out to several twiners, each running within its own window of the factor.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/UITwiner.h"

namespace Kalvo::View {

class UITwinerPlayer : public Engine::Component {
public:
    float Progress() const { return _factor; }
    void SetProgress(float factor) { _factor = factor; }
    // Poses every twiner for the current factor now.
    void ManualUpdate();
    // A twiner's progress for factor `f` in the window (a, b).
    static float Window(float f, Engine::Vector2 window);

    std::vector<Engine::Ref<UITwiner>> twiners;
    std::vector<Engine::Vector2> timers;
    float duration = 1;

    void Fields(Engine::Visitor& v) override {
        v("_factor", _factor)("duration", duration)("twiners", twiners)("timers", timers);
    }

protected:
    void Update() override;

private:
    float _factor = 0;
    float _prev = 0;
};

}  // namespace Kalvo::View
