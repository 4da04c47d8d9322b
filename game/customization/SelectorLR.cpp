#include "game/customization/SelectorLR.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/Extenssions.h"

namespace Kalvo::View::Customization {

void SelectorLR::Awake() {
    if (_buttonLeft) _left = _buttonLeft->onClick.Connect([this] { Step(false); });
    if (_buttonRight) _right = _buttonRight->onClick.Connect([this] { Step(true); });
}

void SelectorLR::Setup(const Utils::SHash& category, std::vector<Utils::SHash> items) {
    for (const auto& item : items) ExtenssionsAssertables::Assert(item);
    _itemLs = std::move(items);
    const bool arrows = _itemLs.size() > 1;
    if (_buttonLeft) _buttonLeft->gameObject().SetActive(arrows);
    if (_buttonRight) _buttonRight->gameObject().SetActive(arrows);
    ExtenssionsAssertables::Assert(category);
    _hash = category;
}

void SelectorLR::SetSelected(const Utils::SHash& item) {
    if (!item.IsValid()) {
        _currIndex = 0;
        return;
    }
    const auto it = std::find(_itemLs.begin(), _itemLs.end(), item);
    if (it == _itemLs.end()) throw Engine::InvalidOperationError("hash missing " + item.ToString());
    _currIndex = static_cast<int>(it - _itemLs.begin());
}

void SelectorLR::Step(bool isNext) {
    if (_itemLs.empty()) return;
    const int count = static_cast<int>(_itemLs.size());
    int index = _currIndex + (isNext ? 1 : -1);
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    // The stepper keeps where it went, so the next press steps on from there.
    _currIndex = index;
    OnButtonClick.Invoke(_hash, _itemLs[static_cast<std::size_t>(index)]);
    GetLeftOrRightButton.Invoke(isNext);
}

}  // namespace Kalvo::View::Customization
