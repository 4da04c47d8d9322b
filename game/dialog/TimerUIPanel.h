#pragma once
// The countdown bar of a choice: its fill grows from 0 to 1 over the set time (game time, so a
// raised time scale speeds it up), and one frame after it is full the callback runs once. The
// reader's settings may double the time or take the countdown away.
#include <functional>
#include <utility>

#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class TimerUIPanel final : public UIPanel {
public:
    using Context = std::pair<float, std::function<void()>>;

    // Takes a Context (seconds, callback).
    void Setup(const std::any& data) override;
    // Starts the countdown from an empty bar.
    void Show() override;
    // Stops the countdown and forgets the callback: a stopped bar never fires.
    void Hide() override;
    void SetProgress(float f);
    float Progress() const;
    bool IsRunning() const { return static_cast<bool>(_routine); }

    void Fields(Engine::Visitor& v) override { v("_fillAreaXF", _fillAreaXF)("_time", _time); }

private:
    Engine::Routine Countdown();
    // The countdown's length as text, for a screen reader.
    void SaySeconds();

    Engine::Ref<Engine::RectTransform> _fillAreaXF;
    Engine::Ref<Engine::Text> _seconds;
    float _time = 0;
    std::function<void()> _onTimerDone;
    Engine::RoutineHandle _routine;
};

}  // namespace Kalvo::View::DialogSystem
