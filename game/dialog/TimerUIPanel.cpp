/*
 * Fills a bar over a choice's time limit and then runs a callback. Setup stores the time and the
 * callback, so it has to come before Show, which either starts the routine or, with timed choices
 * off, drops the callback and hides the panel. Hide, a new Show and the routine's own end each
 * clear the routine handle, which is what IsRunning reads.
 */
#include "game/dialog/TimerUIPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/dialog/ReadingSettings.h"
#include "game/dialog/ReadingWords.h"
#include "game/localization/FormatText.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(TimerUIPanel);

void TimerUIPanel::Setup(const std::any& data) {
    const Context* context = std::any_cast<Context>(&data);
    if (!context) ThrowUnsupportedContext(data);
    // The reading settings are applied here, so changing them later does not alter the length
    // already stored.
    _time = Reading::Now().ChoiceSeconds(context->first);
    _onTimerDone = context->second;
}

void TimerUIPanel::Show() {
    SetProgress(0);
    // A countdown still running is stopped, so that two routines never drive the same bar.
    if (_routine) StopRoutine(_routine);
    _routine = {};
    // A player who turned countdowns off gets none: the choice waits for them.
    if (Reading::Now().settings.timedChoices == TimedChoices::Off) {
        _onTimerDone = nullptr;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (Reading::Now().plain) SaySeconds();
    _routine = StartRoutine(Countdown());
}

void TimerUIPanel::SaySeconds() {
    if (!_seconds) {
        Engine::GameObject& go = Engine::GameObject::Create("Seconds", &transform());
        go.AddComponent<Engine::RectTransform>().Stretch();
        _seconds = &go.AddComponent<Engine::Text>();
        _seconds->SetFontSize(18);
    }
    // Said once, not counted down: a screen reader hears the screen again on every change.
    const int whole = static_cast<int>(std::ceil(_time));
    // Rounded up: 4.2 seconds is said as 5, and 0.5 as 1 with the singular wording.
    _seconds->SetText(Localization::FormatText(
        whole == 1 ? Word("TIMER_SECOND_TO_CHOOSE", "{0} second to choose") : Word("TIMER_SECONDS_TO_CHOOSE", "{0} seconds to choose"),
        {std::to_string(whole)}));
}

void TimerUIPanel::Hide() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
    _onTimerDone = nullptr;
    gameObject().SetActive(false);
}

void TimerUIPanel::SetProgress(float f) {
    if (_fillAreaXF) _fillAreaXF->transform().SetLocalScale({std::clamp(f, 0.f, 1.f), 1, 1});
}

float TimerUIPanel::Progress() const { return _fillAreaXF ? _fillAreaXF->transform().localScale().x : 0; }

Engine::Routine TimerUIPanel::Countdown() {
    const float start = Engine::Time::time();
    for (float progress = 0; progress < 1; co_yield Engine::WaitForUpdate{}) {
        // 3 seconds into a time of 4 gives 0.75; a time of 0 or less fills the bar at once instead
        // of dividing by it.
        progress = _time > 0 ? std::min((Engine::Time::time() - start) / _time, 1.f) : 1;
        SetProgress(progress);
    }
    // Cleared before the callback, so a Show called from it can store a new handle that nothing
    // wipes afterwards.
    _routine = {};
    // The callback may hide the bar, which stops this routine: nothing runs after it.
    if (auto done = std::exchange(_onTimerDone, nullptr)) done();
}

}  // namespace Kalvo::View::DialogSystem
