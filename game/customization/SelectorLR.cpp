/*
 * Steps through the items of one category. Setup stores the list and goes to its first item,
 * SetSelected jumps to a given id without raising an event, and Step, reached from the arrows or
 * from code, moves by one, refreshes the texts and then raises both events. ShowCurrent relies on
 * _currIndex pointing into the list whenever the list is not empty.
 */
#include "game/customization/SelectorLR.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/Extenssions.h"
#include "game/customization/ItemNames.h"

namespace Kalvo::View::Customization {

void SelectorLR::Awake() {
    if (_buttonLeft) _presses.push_back(_buttonLeft->onClick.Connect([this] { Step(false); }));
    if (_buttonRight) _presses.push_back(_buttonRight->onClick.Connect([this] { Step(true); }));
}

void SelectorLR::Setup(const Utils::SHash& category, const std::vector<Utils::SHash>& items) {
    // The items are checked before any is stored, so an invalid one leaves the previous list in
    // place.
    for (const Utils::SHash& item : items) ExtenssionsAssertables::ThrowIfEmpty(item);
    _itemLs = items;
    const bool arrows = _itemLs.size() > 1;
    if (_buttonLeft) _buttonLeft->gameObject().SetActive(arrows);
    if (_buttonRight) _buttonRight->gameObject().SetActive(arrows);
    ExtenssionsAssertables::ThrowIfEmpty(category);
    _hash = category;
    _currIndex = 0;
    ShowCurrent();
}

void SelectorLR::SetSelected(const Utils::SHash& item) {
    if (!item.IsValid()) {
        _currIndex = 0;
    } else {
        const auto it = std::find(_itemLs.begin(), _itemLs.end(), item);
        // The throw comes before _currIndex is written, so an unknown id keeps the current item.
        if (it == _itemLs.end()) throw Engine::InvalidOperationError("hash missing " + item.ToString());
        _currIndex = static_cast<int>(it - _itemLs.begin());
    }
    ShowCurrent();
}

void SelectorLR::SetInputLocked(bool locked) {
    // The flag also stops a Step called from code, which disabling the buttons alone would not.
    _locked = locked;
    for (auto* b : {_buttonLeft.get(), _buttonRight.get()})
        if (b) b->interactable = !locked;
}

void SelectorLR::Step(bool isNext) {
    if (_itemLs.empty() || _locked) return;
    const int count = static_cast<int>(_itemLs.size());
    int index = _currIndex + (isNext ? 1 : -1);
    // With three items, right from index 2 gives 3 and wraps to 0, and left from 0 gives -1 and
    // wraps to 2. A single item wraps onto itself and still raises the events.
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    _currIndex = index;
    ShowCurrent();
    OnButtonClick(_hash, _itemLs[static_cast<std::size_t>(index)]);
    GetLeftOrRightButton(isNext);
}

void SelectorLR::ShowCurrent() {
    const bool any = !_itemLs.empty();
    if (_label) _label->SetText(any ? ItemNames::Name(_itemLs[static_cast<std::size_t>(_currIndex)]) : std::string());
    // The counter is one-based, so index 0 of three items reads "1 / 3"; an empty list clears it.
    if (_counter)
        _counter->SetText(any ? std::to_string(_currIndex + 1) + " / " + std::to_string(_itemLs.size()) : std::string());
}

}  // namespace Kalvo::View::Customization
