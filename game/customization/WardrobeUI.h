#pragma once
// The wardrobe's screen: the shared customization screen plus the hero drawn on the person panel,
// who reacts to every step of the item stepper (a short sway left or right, the stepper locked
// until it ends).
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/async/Connection.h"
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"
#include "game/customization/CustomizationUI.h"

namespace Kalvo::Model {
class PersonState;
}
namespace Kalvo::View::DialogSystem {
class PersonPanel;
}

namespace Kalvo::View::Customization {

class WardrobeUI final : public CustomizationUI {
public:
    // Keeps the state the panel draws and starts following the stepper's steps. The person
    // panel's parent must carry an animator.
    void InitPersonPanel(std::shared_ptr<Model::PersonState> state);
    // Draws the state; before InitPersonPanel "InitPersonPanel() should be called first".
    void UpdatePerson();
    DialogSystem::PersonPanel* Person() const { return _pp.get(); }

    void Fields(Engine::Visitor& v) override;

private:
    void Stepped(bool isRight);
    Engine::Routine UnlockAfterAnimation();

    Engine::Ref<DialogSystem::PersonPanel> _pp;
    std::shared_ptr<Model::PersonState> _personState;
    bool _panelInited = false;
    Engine::Ref<Engine::Animator> _animPerson;
    Engine::Connection _stepped;
};

}  // namespace Kalvo::View::Customization
