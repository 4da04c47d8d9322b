/*
 * Computes the screen's aspect once in Awake and applies the matching position if the object has a
 * RectTransform.
 */
#include "game/hub/UIPositionByAspect.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kalvo::View {

Engine::Vector2 UIPositionByAspect::PositionFor(float aspect) const {
    if (aspect > AspectPreferred) {
        // A 2400 by 1080 screen has aspect 2.222, so t is 0.444 / 0.556 = 0.8, most of the way to
        // posMax.
        const float t = std::clamp((aspect - AspectPreferred) / (AspectMax - AspectPreferred), 0.f, 1.f);
        return Engine::Vector2::LerpUnclamped(posPreferred, posMax, t);
    }
    const float t = std::clamp((aspect - AspectMin) / (AspectPreferred - AspectMin), 0.f, 1.f);
    return Engine::Vector2::LerpUnclamped(posMin, posPreferred, t);
}

void UIPositionByAspect::Awake() {
    const float h = Engine::Screen::height();
    // A height of zero falls back to the 16:9 position.
    currAspect = h > 0 ? Engine::Screen::width() / h : AspectPreferred;
    currAnchoredPos = PositionFor(currAspect);
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>()) rect->anchoredPosition = currAnchoredPos;
}

}  // namespace Kalvo::View
