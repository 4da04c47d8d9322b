#pragma once
// A text with animated trailing dots: t, t., t.., t... in an endless cycle.
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Kalvo::View {

class LoadingTextIndicator : public Engine::Component {
public:
    void SetText(Engine::Text* text) { _text = text; }
    void Fields(Engine::Visitor& v) override { v("_text", _text)("_updateInterval", _updateInterval); }

protected:
    void Start() override;

private:
    Engine::Routine Cycle();

    Engine::Ref<Engine::Text> _text;
    float _updateInterval = 0.5f;
};

}  // namespace Kalvo::View
