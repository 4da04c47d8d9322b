/*
 * Converts one factor into a progress for each twiner and reapplies it when Update sees a change.
 */
#include "game/ui/UITwinerPlayer.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UITwinerPlayer);

float UITwinerPlayer::Window(float f, Engine::Vector2 w) {
    if (f <= w.x) return 0;
    if (f >= w.y) return 1;
    // Maps the window linearly: in (0.2, 0.6) a factor of 0.3 gives 0.25. Equal ends act as a
    // switch, 0 up to that point and 1 beyond it.
    if (w.x == w.y) return 0;
    return std::clamp((f - w.x) / (w.y - w.x), 0.f, 1.f);
}

void UITwinerPlayer::ManualUpdate() {
    _prev = _factor;
    for (std::size_t i = 0; i < twiners.size(); ++i) {
        UITwiner* t = twiners[i].get();
        if (!t) continue;
        // A twiner without a window of its own follows the whole factor.
        const Engine::Vector2 w = i < timers.size() ? timers[i] : Engine::Vector2{0, 1};
        t->SetProgress(Window(_factor, w));
    }
}

void UITwinerPlayer::Update() {
    if (_factor != _prev) ManualUpdate();
}

}  // namespace Kalvo::View
