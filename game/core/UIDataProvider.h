#pragma once
// Tuning of the interface's button press feedback, read once from the resource "ui-data-provider".
#include "engine/anim/AnimationCurve.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Model::DB {

class UIDataProvider {
public:
    struct ButtonScaler {
        float speed = 1.f;
        float scale = 1.5f;
        Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        static ButtonScaler Default() { return {}; }
        void Fields(Engine::Visitor& v) { v("speed", speed)("scale", scale)("curve", curve); }
    };

    ButtonScaler _buttonScaler;

    void Fields(Engine::Visitor& v) { v("_buttonScaler", _buttonScaler); }

    // A missing asset is the InvalidProgramError "Can't find resource 'UIDataProvider'".
    static const UIDataProvider& Inst();
    const ButtonScaler& buttonScaler() const { return _buttonScaler; }
};

}  // namespace Kalvo::Model::DB
