#pragma once
// The buttons of a choice point: one per option, appearing one after another, an optional
// countdown whose expiry answers the default option, a premium option paid in coins, and the
// exit animation of the buttons once one is picked. Answers the picked option's id.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/Routine.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "game/dialog/DialogChoiceItem.h"
#include "game/dialog/TimerUIPanel.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkChoicePanel final : public UIPanel, public virtual IResultTimerPanel<int> {
public:
    // (id, text): the ids are the story runtime's option indices.
    using Options = std::vector<std::pair<int, std::string>>;
    // (options, premium price; 0 = no premium option, which is then the last one)
    using Context = std::pair<Options, int>;

    void Setup(const std::any& data) override;
    Engine::Task<int> GetResultAsync(Engine::CancellationToken token) override;
    Engine::Task<int> GetResultWithTimerAsync(float time, int defaultResultIndex,
                                              Engine::CancellationToken token) override;
    // The panel activates itself for a result and deactivates once it has one; these only
    // take the timer bar away.
    void Show() override;
    void Hide() override;

    // The option buttons of the current choice, in list order.
    std::vector<DialogChoiceItem*> Items() const;
    DialogChoiceItem* PremiumItem() const { return _premChoiceItem.get(); }
    TimerUIPanel* Timer() const { return _timerPanel.get(); }
    Engine::Transform* ListContainer() const;

    void Fields(Engine::Visitor& v) override {
        v("_choicePrototype", _choicePrototype)("_listContainer", _listContainer)("_timerPanel", _timerPanel)(
            "_choiceShowDelay", _choiceShowDelay);
    }

private:
    static Engine::Routine Appear(Engine::Ref<DialogChoiceItem> item, float delay);
    Engine::Task<> PickAsync(int id, int price, Engine::Ref<DialogChoiceItem> picked);
    void CleanUp();
    static Engine::Component& RoutineHost();
    void StopEntrances();

    Engine::Ref<DialogChoiceItem> _choicePrototype;
    Engine::Ref<Engine::LayoutGroup> _listContainer;
    Engine::Ref<TimerUIPanel> _timerPanel;
    float _choiceShowDelay = 0.15f;
    std::shared_ptr<Engine::TaskCompletionSource<int>> _tcs;
    Engine::Ref<DialogChoiceItem> _premChoiceItem;
    std::vector<Engine::Ref<DialogChoiceItem>> _items;
    std::vector<Engine::Connection> _clicks;
    std::vector<Engine::RoutineHandle> _entrances;
    bool _picking = false;
};

}  // namespace Kalvo::View::DialogSystem
