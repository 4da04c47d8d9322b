#pragma once
// The plain panel: shows by activating its object and hides by deactivating it.
#include "engine/scene/Component.h"
#include "game/ui/IUIPanel.h"

namespace Kalvo::View {

class UIPanel : public Engine::Component, public virtual IUIPanel {
public:
    void Show() override;
    void Hide() override;
    void Setup(const std::any& data) override;
};

}  // namespace Kalvo::View
