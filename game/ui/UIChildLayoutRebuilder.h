#pragma once
// Forces the layout of its children to be rebuilt while they are invisible: each time its object
// becomes active it hides the children, toggles the object off and on over two frames, and shows
// them again. The work runs on the shared routine host.
#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Kalvo::View {

class UIChildLayoutRebuilder : public Engine::Component {
public:
    bool IsRebuilding() const { return _isRebuilding; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Rebuild();
    void SetAlpha(float a);

    bool _isRebuilding = false;
    bool _collected = false;
    std::vector<Engine::Ref<Engine::Graphic>> _renderers;
};

}  // namespace Kalvo::View
