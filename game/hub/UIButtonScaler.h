#pragma once
// The press effect of a button: it grows while held and shrinks back when released, along the
// shared interface curve (or to a scale of its own).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Kalvo::View {

class UIButtonScaler : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    bool useCustomScale = false;
    float customScale = 1.5f;
    float curr = 0, target = 0;

    void OnPointerDown(Engine::PointerEventData&) override { target = 1; }
    void OnPointerUp(Engine::PointerEventData&) override { target = 0; }

    void Fields(Engine::Visitor& v) override { v("useCustomScale", useCustomScale)("customScale", customScale); }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 normalScale = Engine::Vector3::one();
};

}  // namespace Kalvo::View
