#pragma once
// A panel whose show and hide play its timeline forwards or backwards in a chosen time,
// whatever the timeline's own length (the in-game menu is one).
#include <memory>

#include "engine/async/Routine.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UITwinerTimelinePanel : public UIPanel, public virtual IAsyncUIPanel {
public:
    // `seconds` is a float: the time a transition takes.
    void Setup(const std::any& seconds) override;
    // Poses the timeline at 1 s (show) or 0 s (hide); the object stays as it is.
    void Show() override;
    void Hide() override;
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;
    // The timeline a transition would pick by `mode` (the player keeps its own; see PlayAsync).
    const Engine::TimelineAsset* PickTimeline(bool forwards) const;

    Engine::Ref<Engine::PlayableDirector> director;
    std::shared_ptr<Engine::TimelineAsset> timelineIn, timelineOut;
    int mode = 0;
    double inspectorFXTime = -1;
    double setupFxTime = -1;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    using Pending = Engine::TaskCompletionSource<bool>;
    Engine::Task<> PlayAsync(bool forwards, Engine::CancellationToken token);
    static Engine::Routine Transition(Engine::Ref<UITwinerTimelinePanel> self, bool forwards,
                                      std::shared_ptr<Pending> done);
};

}  // namespace Kalvo::View
