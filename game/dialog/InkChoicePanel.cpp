/*
 * Runs one choice point from building its buttons to returning the picked id. Setup clones a
 * button per option and makes a fresh completion source, which the result calls wait on. A click
 * goes to PickAsync, which takes payment if needed, plays the exits and completes the source; the
 * countdown completes it directly with the default. GetResultAsync then runs CleanUp, which drops
 * the source, so each new result needs its own Setup.
 */
#include "game/dialog/InkChoicePanel.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Manager.h"
#include "game/dialog/CloneObject.h"
#include "game/flow/ObjectLocator.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/IngamePopups.h"
#include "game/ui/SetupContext.h"
#include "game/ui/UILock.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkChoicePanel);

Engine::Transform* InkChoicePanel::ListContainer() const {
    return _listContainer ? &_listContainer->transform() : nullptr;
}

std::vector<DialogChoiceItem*> InkChoicePanel::Items() const {
    std::vector<DialogChoiceItem*> out;
    for (const auto& item : _items)
        if (item) out.push_back(item.get());
    return out;
}

void InkChoicePanel::Show() {
    if (_timerPanel) _timerPanel->Hide();
}

void InkChoicePanel::Hide() {
    if (_timerPanel) _timerPanel->Hide();
}

Engine::Component& InkChoicePanel::RoutineHost() {
    Engine::Component* host = Managers::Manager::RoutineHost();
    if (!host) throw Engine::InvalidProgramError("InkChoicePanel: no routine host");
    return *host;
}

void InkChoicePanel::StopEntrances() {
    // A missing host is let pass here, while RoutineHost throws; the handles are dropped either
    // way.
    if (Engine::Component* host = Managers::Manager::RoutineHost())
        for (Engine::RoutineHandle h : _entrances) host->StopRoutine(h);
    _entrances.clear();
}

// Static and given only the item, so it does not depend on the panel. The item is tested after the
// delay because it may be destroyed meanwhile.
Engine::Routine InkChoicePanel::Appear(Engine::Ref<DialogChoiceItem> item, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    if (item) Engine::FireAndForget(item->ShowAsync({}), "choice item show");
}

void InkChoicePanel::Setup(const std::any& data) {
    const Context* context = std::any_cast<Context>(&data);
    if (!context) ThrowUnsupportedContext(data);
    if (!_choicePrototype || !_listContainer) throw Engine::InvalidProgramError("InkChoicePanel: no prototype or list");
    if (_timerPanel) _timerPanel->Hide();
    _premChoiceItem = nullptr;
    StopEntrances();
    _clicks.clear();
    _items.clear();
    _picking = false;
    const auto& [options, price] = *context;
    for (std::size_t itemIndex = 0; itemIndex < options.size(); ++itemIndex) {
        Engine::GameObject& clone = CloneInactive(_choicePrototype->gameObject(), _listContainer->transform());
        Engine::Ref<DialogChoiceItem> item(clone.GetComponent<DialogChoiceItem>());
        item->Init(options[itemIndex].second, options[itemIndex].first);
        _clicks.push_back(item->OnClicked.Connect([this, item](int id, int cost) {
            Engine::FireAndForget(PickAsync(id, cost, item), "choice pick");
        }));
        // Keeps the button invisible until its entrance, since the clone is activated at once.
        if (auto* group = clone.GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
        clone.SetActive(true);
        // On the shared host: the panel itself may still be inactive; the entrance holds the item by handle.
        _entrances.push_back(RoutineHost().StartRoutine(Appear(item, _choiceShowDelay * static_cast<float>(itemIndex))));
        _items.push_back(item);
    }
    // The store opening of the premium button has no trigger on this screen; see OnAddMoneyClicked.
    if (price != 0 && !_items.empty()) {
        _premChoiceItem = _items.back();
        _premChoiceItem->MakePremium(price);
    }
    _tcs = std::make_shared<Engine::TaskCompletionSource<int>>();
}

Engine::Task<int> InkChoicePanel::GetResultAsync(Engine::CancellationToken token) {
    if (!_tcs) throw Engine::InvalidOperationError("InkChoicePanel: a result was asked for before Setup");
    gameObject().SetActive(true);
    // The source is copied because CleanUp and cancellation reset the member. On cancellation the
    // member is cleared only if it still holds this source, so one made by a newer Setup is kept.
    auto tcs = _tcs;
    Engine::Ref<InkChoicePanel> self(this);
    auto registration = token.Register([self, tcs] {
        tcs->TrySetCanceled();
        if (self && self->_tcs == tcs) self->_tcs.reset();
    });
    const int id = co_await tcs->Task();
    registration.Dispose();
    if (self) self->CleanUp();
    co_return id;
}

Engine::Task<int> InkChoicePanel::GetResultWithTimerAsync(float time, int defaultResultIndex,
                                                          Engine::CancellationToken token) {
    if (!_tcs) throw Engine::InvalidOperationError("InkChoicePanel: a result was asked for before Setup");
    gameObject().SetActive(true);
    if (_timerPanel) {
        // The callback holds the source, not the panel, and TrySetResult has no effect once a pick
        // has completed it.
        _timerPanel->Setup(TimerUIPanel::Context(
            time, [tcs = _tcs, defaultResultIndex] { tcs->TrySetResult(defaultResultIndex); }));
        _timerPanel->Show();
    }
    return GetResultAsync(token);
}

// Handles a click on an option button. _picking turns away further clicks while a payment or an
// exit runs; it is released after the payment so that a refused one leaves the choice open.
Engine::Task<> InkChoicePanel::PickAsync(int id, int price, Engine::Ref<DialogChoiceItem> picked) {
    if (_picking || !_tcs) co_return;
    auto tcs = _tcs;
    Engine::Ref<InkChoicePanel> self(this);
    if (price > 0) {
        _picking = true;
        const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(price);
        if (!self) co_return;
        self->_picking = false;
        // The source is left uncompleted, so the player can still pick again or let the countdown
        // decide.
        if (!paid) {
            PopupPanel* popup = Managers::Manager::ObjectLocator()->LocateUI<IngamePopups>()->NotEnoughCoins();
            if (!popup) throw Engine::InvalidProgramError("InkChoicePanel: no popup for missing coins");
            co_await popup->GetResultAsync({});
            co_return;
        }
    }
    if (!self || tcs->IsCompleted()) co_return;
    self->_picking = true;
    // Held until the coroutine ends, across all the waits below.
    UILock lock(true);
    // An accepted pick wins: a countdown must not answer the default while the buttons leave.
    if (self->_timerPanel) self->_timerPanel->Hide();
    self->StopEntrances();  // no late entrance during the exit
    std::vector<Engine::Ref<DialogChoiceItem>> others;
    for (const auto& item : self->_items) {
        if (!item) continue;
        if (item != picked && item->gameObject().activeInHierarchy()) others.push_back(item);
    }
    Engine::Task<> last;
    bool any = false;
    for (const auto& item : others) {
        // The exits are requested without waiting in between. Only the last one is awaited, and
        // the flag keeps an empty task from being awaited when no other button is left.
        last = item->HideAsync({});
        any = true;
    }
    if (any) co_await last;
    co_await Engine::Delay(200);
    if (picked) co_await picked->HideAsync({});
    // Completed only after the exits, because it lets GetResultAsync go on to CleanUp, which
    // destroys the buttons.
    tcs->TrySetResult(id);
}

void InkChoicePanel::CleanUp() {
    _tcs.reset();
    StopEntrances();
    _clicks.clear();
    _items.clear();
    _premChoiceItem = nullptr;
    _picking = false;
    if (_listContainer) {
        Engine::Transform& list = _listContainer->transform();
        for (std::size_t i = 0; i < list.childCount(); ++i) {
            Engine::GameObject& child = list.GetChild(i)->gameObject();
            // The prototype may sit in the same list as its clones; it has to survive, as the next
            // Setup clones it again.
            if (_choicePrototype && &child == &_choicePrototype->gameObject()) continue;
            Engine::Destroy(child);
        }
    }
    if (_timerPanel) _timerPanel->Hide();
    gameObject().SetActive(false);
}

}  // namespace Kalvo::View::DialogSystem
