/*
 * Polls the seconds since the last rewarded advert on every update and derives the whole display
 * from them, so the only state kept between frames is the time of the last clock tick.
 */
#include "game/economy/AdsMenuButtonTimer.h"

#include <cstdio>

#include "engine/loop/Time.h"
#include "game/core/Manager.h"
#include "game/economy/AdsManager.h"

namespace Kalvo::View {

void AdsMenuButtonTimer::Fields(Engine::Visitor& v) {
    v("_adsButton", _adsButton)("_textCounter", _textCounter)("_counterRoot", _counterRoot)("_infoRoot", _infoRoot)(
        "_cooldownSeconds", _cooldownSeconds)("_miniClockHandle", _miniClockHandle)(
        "_miniClockTickPeriod", _miniClockTickPeriod);
}

void AdsMenuButtonTimer::Update() {
    auto* ads = Managers::Manager::Ads();
    if (!ads) return;
    const int t = ads->GetTimeRewardedAdsShown();
    const bool cooling = t < _cooldownSeconds;
    // The comparison limits SetActive to frames where the state really changes.
    if (_counterRoot && _counterRoot->activeSelf() != cooling) _counterRoot->SetActive(cooling);
    if (_infoRoot && _infoRoot->activeSelf() == cooling) _infoRoot->SetActive(!cooling);
    if (_adsButton) _adsButton->SetInteractible(!cooling);
    if (!cooling) return;
    const int left = _cooldownSeconds - t;
    if (_textCounter) {
        char text[48];
        // Seconds are cut off, not rounded: 3661 left reads 01:01.
        std::snprintf(text, sizeof text, "<mspace=30>%02d:%02d", left / 3600, left % 3600 / 60);
        _textCounter->SetText(text);
    }
    const float now = Engine::Time::unscaledTime();
    // Each tick is a quarter turn, so at the default half-second period the hand goes round in
    // about two seconds.
    if (_miniClockHandle && now - prevTime >= _miniClockTickPeriod) {
        prevTime = now;
        _miniClockHandle->transform().Rotate({0, 0, -90});
    }
}

}  // namespace Kalvo::View
