#pragma once
// The person display of the dialog screen: the hero is drawn on the left panel, everybody else on
// the right; each setup hides the panel in use and draws the new state on its side.
#include <memory>

#include "engine/scene/Ref.h"
#include "game/dialog/PersonPanel.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class PersonsGroupPanel final : public UIPanel, public virtual IAsyncUIPanel {
public:
    // Takes a std::shared_ptr<Model::PersonState>.
    void Setup(const std::any& data) override;
    void Setup(const std::shared_ptr<Model::PersonState>& state);
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;

    PersonPanel* ActivePanel() const { return _active.get(); }
    PersonPanel* LeftPanel() const { return _leftPanel.get(); }
    PersonPanel* RightPanel() const { return _rightPanel.get(); }

    void Fields(Engine::Visitor& v) override { v("_leftPanel", _leftPanel)("_rightPanel", _rightPanel); }

private:
    Engine::Ref<PersonPanel> _leftPanel, _rightPanel, _active;
};

}  // namespace Kalvo::View::DialogSystem
