/*
 * Shows the time left until the next cup. Setup supplies the cap, the period and the count, the
 * profile's event keeps the count current, and Update works out the time afresh from the profile's
 * stamp, so no countdown is stored.
 */
#include "game/economy/CupTimer.h"

#include <cmath>

#include "game/core/Manager.h"
#include "game/core/TimeData.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

void CupTimer::Fields(Engine::Visitor& v) {
    UIPanel::Fields(v);
    v("_timerLabel", _timerLabel)("_timerView", _timerView)("_maxCups", _maxCups)("_secondsPerCup", _secondsPerCup);
}

void CupTimer::Awake() {
    if (auto* profile = Managers::Manager::Profile())
        _cupsChanged = profile->User().OnCupsChanged.Connect([this](int cups) { SetCups(cups); });
}

void CupTimer::Setup(const std::any& context) {
    // The cast matches the exact tuple of three ints and gives null for any other content.
    if (const auto* p = std::any_cast<Params>(&context)) return Setup(std::get<0>(*p), std::get<1>(*p), std::get<2>(*p));
    ThrowUnsupportedContext(context);
}

void CupTimer::Setup(int maxCups, int secondsPerCup, int cups) {
    _maxCups = maxCups;
    _secondsPerCup = secondsPerCup;
    _setUp = true;
    SetCups(cups);
}

void CupTimer::SetCups(int cups) {
    _cups = cups;
    if (_timerView) _timerView->SetActive(_cups < _maxCups);
}

void CupTimer::Update() {
    // Before Setup the period may still be 0, and any elapsed time would then raise the tick at
    // once.
    if (!_setUp || _cups >= _maxCups) return;
    auto* profile = Managers::Manager::Profile();
    if (!profile) return;
    const double elapsed = Utils::DateTime::Now().SecondsSince(profile->User().TimeCupUsed());
    // A countdown shows the second it is in: 14.2 s to go reads 15.
    const double remaining = std::max(0.0, std::ceil(_secondsPerCup - elapsed));
    if (_timerLabel) _timerLabel->SetText(Utils::TimeData::FromSeconds(remaining).ToString());
    // The tick tests the unrounded time; the label stays at zero if the period is overrun.
    if (elapsed >= _secondsPerCup) OnCupTimerTick.Invoke();
}

}  // namespace Kalvo::View
