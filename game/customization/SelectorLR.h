#pragma once
// The item stepper: previous and next arrows over the items of one category, wrapping at both
// ends; a label names the current item and a counter shows where it is in the list.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::Customization {

class SelectorLR final : public UIPanel {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnButtonClick;  // category, item
    Engine::Event<bool> GetLeftOrRightButton;                 // true: right

    const Utils::SHash& Hash() const { return _hash; }
    // Every item and the category must be valid; the arrows show only for two items or more.
    void Setup(const Utils::SHash& category, const std::vector<Utils::SHash>& items);
    using UIPanel::Setup;
    // An invalid id goes to the first item; an id not in the list is "hash missing {0}".
    void SetSelected(const Utils::SHash& item);
    // Locks the arrows (while the wardrobe's person reacts to a step).
    void SetInputLocked(bool locked);
    const std::vector<Utils::SHash>& Items() const { return _itemLs; }
    int CurrentIndex() const { return _currIndex; }
    // As a press of the arrow.
    void Step(bool isNext);

    void Awake() override;
    void Fields(Engine::Visitor& v) override {
        v("_buttonLeft", _buttonLeft)("_buttonRight", _buttonRight)("_label", _label)("_counter", _counter);
    }

private:
    void ShowCurrent();

    Engine::Ref<Engine::Button> _buttonLeft, _buttonRight;
    Engine::Ref<Engine::Text> _label, _counter;
    std::vector<Utils::SHash> _itemLs;
    int _currIndex = 0;
    Utils::SHash _hash;
    bool _locked = false;
    std::vector<Engine::Connection> _presses;
};

}  // namespace Kalvo::View::Customization
