/*
 * Cycles through localized hints in a shuffled order. Setup sets the count and Show puts up the
 * first text directly; after that both the timer in Update and the arrows go through Change, which
 * starts the Slide routine. Slide calls Display midway to swap the text, and _sliding keeps a
 * second slide from starting meanwhile.
 */
#include "game/hub/UIHintsPanel.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

void UIHintsPanel::Fields(Engine::Visitor& v) {
    v("_buttonLeft", _buttonLeft)("_buttonRight", _buttonRight)("_rxf", _rxf)("_hintTime", _hintTime)(
        "_shiftDistance", _shiftDistance)("_shiftTime", _shiftTime);
}

void UIHintsPanel::Awake() {
    if (_rxf) _tmPro = _rxf->gameObject().GetComponent<Engine::Text>();
    // A missing rectangle ends here too, so the later code can use _rxf and _tmPro unchecked.
    if (!_tmPro) throw Engine::InvalidProgramError("UIHintsPanel: the hint rectangle carries no text");
    // The resting position is read once, because during a slide the current x is off by the
    // offset.
    _baseX = _rxf->anchoredPosition.x;
    if (_buttonLeft) _connections.push_back(_buttonLeft->onClick.Connect([this] { Change(-1); }));
    if (_buttonRight) _connections.push_back(_buttonRight->onClick.Connect([this] { Change(+1); }));
}

void UIHintsPanel::OnEnable() {
    // A slide cut short by hiding the panel leaves nothing half-way.
    _sliding = false;
    SetButtonsInteractable(true);
    _rxf->anchoredPosition = {_baseX, 0};
    _tmPro->color.a = 1;
    Shuffle();
    _timer = Engine::Time::time() + _hintTime;
}

void UIHintsPanel::Setup(const std::any& data) {
    if (!data.has_value()) throw Engine::ArgumentError("data");
    const int* count = std::any_cast<int>(&data);
    if (!count) ThrowUnsupportedContext(data);
    // A negative count becomes 0, which leaves the order empty and makes Display do nothing.
    _hintCount = std::max(*count, 0);
    Shuffle();
}

void UIHintsPanel::Show() {
    UIPanel::Show();
    DisplayNextHint();
}

// Swapping entries keeps each number exactly once, so no hint repeats within a round. Display
// steps before it shows, so after a shuffle of five the positions come as 1, 2, 3, 4, 0.
void UIHintsPanel::Shuffle() {
    _hintOrders.resize(static_cast<std::size_t>(_hintCount));
    std::iota(_hintOrders.begin(), _hintOrders.end(), 0);
    for (int j = 0; j < _hintCount; ++j) {
        std::uniform_int_distribution<int> pick(0, _hintCount - 1);
        std::swap(_hintOrders[static_cast<std::size_t>(j)], _hintOrders[static_cast<std::size_t>(pick(_random))]);
    }
    _currIndex = 0;
}

void UIHintsPanel::Display(int step) {
    auto* loc = Managers::Manager::UILocalization();
    if (_hintOrders.empty() || !loc || !_tmPro) return;
    const int n = static_cast<int>(_hintOrders.size());
    // The second modulo handles stepping back from the start: with n = 5, index 0 and step -1, -1
    // % 5 is -1, plus 5 is 4.
    _currIndex = ((_currIndex + step) % n + n) % n;
    _tmPro->SetText(loc->GetString(kHintKey + std::to_string(_hintOrders[static_cast<std::size_t>(_currIndex)])));
}

void UIHintsPanel::Update() {
    if (Engine::Time::time() > _timer) Change(+1);
}

void UIHintsPanel::Change(int step) {
    // The timer restarts even when the step is dropped because a slide is running.
    _timer = Engine::Time::time() + _hintTime;
    if (_sliding) return;
    StartRoutine(Slide(step));
}

void UIHintsPanel::SetButtonsInteractable(bool on) {
    if (_buttonLeft) _buttonLeft->interactable = on;
    if (_buttonRight) _buttonRight->interactable = on;
}

// Half the time out in the direction of travel while fading, half in from the other side.
Engine::Routine UIHintsPanel::Slide(int step) {
    _sliding = true;
    SetButtonsInteractable(false);
    const float x = _baseX;
    const float half = _shiftTime / 2;
    const float dir = step > 0 ? 1.f : -1.f;
    for (int phase = 0; phase < 2; ++phase) {
        const float start = Engine::Time::time();
        for (float f = 0; f < 1;) {
            // A zero shift time gives f = 1 at once, which avoids the division and changes the
            // text without yielding.
            f = half > 0 ? std::min((Engine::Time::time() - start) / half, 1.f) : 1.f;
            // For step +1 and a distance of 50 the offset runs from 0 to 50, then from -50 back to
            // 0.
            const float offset = phase == 0 ? dir * _shiftDistance * f : -dir * _shiftDistance * (1 - f);
            _rxf->anchoredPosition = {x + offset, 0};
            _tmPro->color.a = phase == 0 ? 1 - f * f : f * f;
            if (f < 1) co_yield Engine::WaitForUpdate{};
        }
        // The text is swapped while its alpha is 0.
        if (phase == 0) Display(step);
    }
    // Restarted so that the new hint gets its full time after the slide.
    _timer = Engine::Time::time() + _hintTime;
    SetButtonsInteractable(true);
    _sliding = false;
}

}  // namespace Kalvo::View
