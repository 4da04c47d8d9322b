#pragma once
// Hides its element for the frame in which it becomes active, so its first, not yet laid out
// frame is never seen.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Kalvo::View {

class UIDelayElementVisible : public Engine::Component {
protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::CanvasGroup> _cg;
};

}  // namespace Kalvo::View
