#pragma once
// A left/right stepper over a list of item ids of one category: the arrows show only for two
// items or more and wrap around at both ends; a press reports the item it steps to.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/SHash.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::Customization {

class SelectorLR final : public UIPanel {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnButtonClick;  // category, item stepped to
    Engine::Event<bool> GetLeftOrRightButton;                // true: the right arrow

    // Every id valid (the SHash assertion otherwise); the category becomes the stepper's Hash.
    void Setup(const Utils::SHash& category, std::vector<Utils::SHash> items);
    // An empty id goes to the first item; an id not in the list is "hash missing <id>".
    void SetSelected(const Utils::SHash& item);
    // What a press of the left (false) or right (true) arrow does.
    void Step(bool isNext);

    const Utils::SHash& Hash() const { return _hash; }
    int currentIndex() const { return _currIndex; }
    const std::vector<Utils::SHash>& items() const { return _itemLs; }

    void Fields(Engine::Visitor& v) override { v("_buttonLeft", _buttonLeft)("_buttonRight", _buttonRight); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _buttonLeft, _buttonRight;
    std::vector<Utils::SHash> _itemLs;
    int _currIndex = 0;
    Utils::SHash _hash;
    Engine::Connection _left, _right;
};

}  // namespace Kalvo::View::Customization
