#include "game/dialog/TimerUIPanel.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(TimerUIPanel);

void TimerUIPanel::Setup(const std::any& data) {
    const Context* context = std::any_cast<Context>(&data);
    if (!context) ThrowUnsupportedContext(data);
    _time = context->first;
    _onTimerDone = context->second;
}

void TimerUIPanel::Show() {
    SetProgress(0);
    gameObject().SetActive(true);
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(Countdown());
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
        progress = _time > 0 ? std::min((Engine::Time::time() - start) / _time, 1.f) : 1;
        SetProgress(progress);
    }
    _routine = {};
    // The callback may hide the bar, which stops this routine: nothing runs after it.
    if (auto done = std::exchange(_onTimerDone, nullptr)) done();
}

}  // namespace Kalvo::View::DialogSystem
