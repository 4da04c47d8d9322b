#include "game/hub/UIButtonScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Motion.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"
#include "game/core/UIDataProvider.h"

namespace Kalvo::View {

void UIButtonScaler::Awake() {
    normalScale = transform().localScale();
    // Off-centre, it would grow away from where the player pressed.
    if (auto* rxf = gameObject().GetComponent<Engine::RectTransform>();
        rxf && (std::abs(rxf->pivot.x - 0.5f) > 0.01f || std::abs(rxf->pivot.y - 0.5f) > 0.01f))
        CLog::Error("[UIButtonScaler] requires pivot to be in the middle of the rect (ping)", {}, &gameObject());
}

void UIButtonScaler::Update() {
    if (curr == target) return;
    const auto& shared = Model::DB::UIDataProvider::Inst().buttonScaler();
    const float step = shared.speed * Engine::Time::deltaTime();
    curr = std::abs(target - curr) <= step ? target : curr + (target > curr ? step : -step);
    // Reduced motion: the press shows in the button's own look, without the zoom.
    const float s = Engine::Motion::Reduced() ? 1.f : useCustomScale ? customScale : shared.scale;
    const float factor = 1 + std::clamp(shared.curve.Evaluate(curr), 0.f, 1.f) * (s - 1);
    transform().SetLocalScale(normalScale * factor);
}

}  // namespace Kalvo::View
