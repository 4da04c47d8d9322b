#pragma once
// The hold-to-skip button: held for `holdTime` seconds of real time (fast mode does not shorten it),
// it raises OnClick once; released early, its fill goes back to empty.
#include "engine/anim/AnimationCurve.h"
#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace Kalvo::View::DialogSystem {

class UIButtonSkip final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    float holdTime = 1;
    Engine::Ref<Engine::Image> fillImage;
    // Hold progress (0..1) to fill amount; the identity when it has no keys.
    Engine::AnimationCurve fillCurve;
    // Real time of the press; 0 while not pressed.
    double downTime = 0;

    Engine::Event<> OnClick;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void Fields(Engine::Visitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fill(float amount);
};

}  // namespace Kalvo::View::DialogSystem
