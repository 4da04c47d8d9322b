/*
 * Runs one advert from a per-frame clock: Play stores the settings and the callback, Update
 * compares the unscaled time since then with the advert's length, and End hands the result to the
 * callback. The stored callback doubles as the playing flag, so Update does nothing before Play or
 * after End. Button clicks, the clock and the component's destruction all go through End, and
 * whichever comes first decides the result.
 */
#include "engine/services/AdvertPlayer.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AdvertPlayer::Fields(Visitor& v) {
    v("_countdown", _countdown)("_skip", _skip)("_close", _close)("_progress", _progress);
}

void AdvertPlayer::Awake() {
    if (_skip) {
        _skip->gameObject().SetActive(false);
        _skipClicked = _skip->onClick.Connect([this] { End(AdvertShowResult::Skipped); });
    }
    if (_close) {
        _close->gameObject().SetActive(false);
        _closeClicked = _close->onClick.Connect([this] { End(AdvertShowResult::Finished); });
    }
}

void AdvertPlayer::Play(const AdvertSettings& settings, Done done) {
    _settings = settings;
    _done = std::move(done);
    _started = Time::unscaledTimeAsDouble();
    // ShowCountdown never gets below 0, so -1 matches no real value and the first call writes the
    // text.
    _shownSeconds = -1;
    ShowCountdown(_settings.seconds);
}

void AdvertPlayer::ShowCountdown(double remaining) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is out.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, remaining)));
    if (_countdown && seconds != _shownSeconds) {
        _shownSeconds = seconds;
        _countdown->SetText(std::to_string(seconds));
    }
    // With 2 of 5 seconds left the fill is 1 - 2/5 = 0.6; a length of 0 is left out because it
    // would divide by zero.
    if (_progress && _settings.seconds > 0)
        _progress->fillAmount = static_cast<float>(std::clamp(1 - remaining / _settings.seconds, 0.0, 1.0));
}

void AdvertPlayer::Update() {
    if (!_done) return;
    const double played = Time::unscaledTimeAsDouble() - _started;
    const bool over = played >= _settings.seconds;
    ShowCountdown(_settings.seconds - played);
    if (played >= _settings.skippableAfter && !over) {
        if (_settings.outcome == "skipped") return End(AdvertShowResult::Skipped);
        if (_skip && !_skip->gameObject().activeSelf()) _skip->gameObject().SetActive(true);
    }
    if (over) {
        if (_settings.outcome != "watch") return End(_settings.outcome == "skipped" ? AdvertShowResult::Skipped
                                                                                    : AdvertShowResult::Finished);
        if (_skip) _skip->gameObject().SetActive(false);
        if (_countdown) _countdown->gameObject().SetActive(false);
        // Without a close button the advert closes itself at the end.
        if (!_close) return End(AdvertShowResult::Finished);
        if (!_close->gameObject().activeSelf()) _close->gameObject().SetActive(true);
    }
}

void AdvertPlayer::End(AdvertShowResult result) {
    if (!_done) return;
    // The callback is taken out before it runs: if it unloads the scene and OnDestroy calls End
    // again, that call finds nothing and cannot report Failed as well.
    Done done = std::move(_done);
    _done = nullptr;
    done(result);
}

void AdvertPlayer::OnDestroy() { End(AdvertShowResult::Failed); }

}  // namespace Engine
