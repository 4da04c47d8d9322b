/*
 * Runs the choice of a car: shows the panel, moves the camera to the car being viewed, takes the
 * price, records the owner and plays a presentation. Start loads prices and finds helpers in the
 * background; ExecuteAsync opens the panel and returns a task that CarSelected completes or the
 * token cancels. _isRunning lets the camera and stage input work until the choice is complete.
 * _carInfos, _positions and _cars are matched by index, which GetIndexByHash finds from a car's
 * hash.
 */
#include "game/minigames/CarSelectionMinigame.h"

#include <algorithm>

#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/cinematics/TimelinesController.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"
#include "game/economy/PriceProvider.h"
#include "game/economy/UICoinsViewPanel.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "game/minigames/CarStageTouch.h"
#include "game/minigames/UICarSelection.h"
#include "game/persistence/ProfileManager.h"
#include "game/vehicles/CarDummyController.h"

namespace Kalvo::Controller {

void CarSelectionMinigame::Fields(Engine::Visitor& v) {
    v("_ui", _ui)("_camera", _camera)("_cameraSpeed", _cameraSpeed)("_positions", _positions)("_cars", _cars)(
        "_carInfos", _carInfos)("_dummy", _dummy)("_touch", _touch);
}

void CarSelectionMinigame::Awake() {
    if (_ui) {
        _ui->Hide();
        _connections.push_back(_ui->OnSelectionChanged.Connect([this](Utils::SHash h) { SelectionChanged(h); }));
        _connections.push_back(_ui->OnCarSelected.Connect(
            [this](Utils::SHash h) { Engine::FireAndForget(CarSelected(h), "car selection"); }));
    }
    if (!_touch) return;
    // The stage answers only while the panel does: not before the game, not during a presentation.
    _connections.push_back(_touch->OnCarTapped.Connect([this](int index) {
        if (!_isRunning || !_ui || !_ui->gameObject().activeInHierarchy()) return;
        if (index >= 0 && index < static_cast<int>(_carInfos.size())) _ui->ShowCar(_carInfos[static_cast<std::size_t>(index)]);
    }));
    _connections.push_back(_touch->OnSwipe.Connect([this](bool next) {
        if (_isRunning && _ui && _ui->selector() && _ui->gameObject().activeInHierarchy()) _ui->selector()->Step(next);
    }));
}

void CarSelectionMinigame::Start() { Engine::FireAndForget(StartUpAsync(), "car selection start-up"); }

void CarSelectionMinigame::OnDestroy() {
    // The handlers capture this, so they must be disconnected before the component is gone.
    _connections.clear();
    _cancel.Dispose();
}

Engine::Task<> CarSelectionMinigame::StartUpAsync() {
    // The component can be destroyed while a co_await is pending, so self is tested after it and
    // before any member is touched.
    Engine::Ref<CarSelectionMinigame> self(this);
    // The result lands in a local first: writing straight to _priceProvider would touch the
    // component before self is tested.
    std::shared_ptr<Model::DB::PriceProvider> prices;
    if (auto* assets = Managers::Manager::AssetLocator()) prices = co_await assets->LoadAsync<Model::DB::PriceProvider>();
    if (!self) co_return;
    _priceProvider = std::move(prices);
    if (auto* locator = Managers::Manager::ObjectLocator()) {
        _timeline = locator->Locate<TimelinesController>(Const::Tags::TimelineController, false);
        // The game screen's balance; a stage shown on its own has none.
        if (!Engine::Scenes().FindGameObjectsWithTag(Const::Tags::UIRoot).empty())
            _uiCoinsView = locator->LocateUI<View::UICoinsViewPanel>(false);
    }
    if (!_positions.empty()) _target = _positions.front();
    if (_touch) {
        std::vector<Engine::Ref<Engine::Transform>> cars;
        // A missing car still takes a slot as null, so later cars keep their index.
        for (const auto& car : _cars) cars.emplace_back(car ? &car->transform() : nullptr);
        _touch->SetCars(std::move(cars));
    }
    if (_ui) _ui->Setup(_carInfos);
    _ready = true;
}

Engine::Task<> CarSelectionMinigame::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    _cancel = token.Register([this] {
        if (_tcs) _tcs->TrySetCanceled();
    });
    _isRunning = true;
    if (_ui) _ui->Show();
    if (_uiCoinsView) {
        // Read before Show changes it; CarSelected uses it to decide whether the balance comes
        // back.
        _coinsViewWasShown = _uiCoinsView->gameObject().activeSelf();
        _uiCoinsView->Show();
    }
    _tcs.emplace();
    return _tcs->Task();
}

void CarSelectionMinigame::Update() {
    if (!_isRunning || !_camera || !_target) return;
    // This is the share of the remaining way covered in one frame: 0.02 s at speed 5 gives 0.1, so
    // the camera slows as it arrives. The clamp keeps a long frame from overshooting.
    const float f = std::clamp(Engine::Time::deltaTime() * _cameraSpeed, 0.f, 1.f);
    _camera->SetPosition(Engine::Vector3::Lerp(_camera->position(), _target->position(), f));
    _camera->SetRotation(Engine::Quaternion::Slerp(_camera->rotation(), _target->rotation(), f));
}

int CarSelectionMinigame::GetIndexByHash(const Utils::SHash& hash) const {
    ExtenssionsAssertables::Assert(hash);
    const auto it = std::find(_carInfos.begin(), _carInfos.end(), hash);
    if (it == _carInfos.end()) throw Engine::InvalidOperationError("no car info with hash " + hash.ToString());
    return static_cast<int>(it - _carInfos.begin());
}

// With no provider or no entry for the item the price is 0, and CarSelected then skips the
// payment.
int CarSelectionMinigame::PriceOf(const Utils::SHash& hash) const {
    return _priceProvider && _priceProvider->HasItem(hash) ? _priceProvider->GetPrice(hash) : 0;
}

void CarSelectionMinigame::SelectionChanged(const Utils::SHash& hash) {
    const auto index = static_cast<std::size_t>(GetIndexByHash(hash));
    // With fewer positions than infos the camera keeps its previous target.
    if (index < _positions.size()) _target = _positions[index];
    UpdateView(hash);
}

void CarSelectionMinigame::UpdateView(const Utils::SHash& hash) {
    if (_ui) _ui->SetPrice(PriceOf(hash));
}

void CarSelectionMinigame::PlayAnimation(const std::string& anim) {
    if (_timeline) _timeline->Play(anim, false);
}

// The hash is taken by value because the coroutine can outlive the event call that passed it. A
// refused payment returns with _isRunning set and the task still pending, so another choice can
// follow; the owner is stored only after a price of 0 or a successful payment.
Engine::Task<> CarSelectionMinigame::CarSelected(Utils::SHash hash) {
    Engine::Ref<CarSelectionMinigame> self(this);
    const int price = PriceOf(hash);
    if (price != 0) {
        const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(price);
        if (!self) co_return;
        if (!paid) {
            if (_ui) co_await _ui->ShowNotEnoughMoneyPanel({});
            if (!self) co_return;
            UpdateView(hash);
            co_return;
        }
    }
    const auto index = static_cast<std::size_t>(GetIndexByHash(hash));
    Managers::Manager::Profile()->Story().Car().SetOwner(hash);
    if (price > 0)
        if (auto* analytics = Managers::Manager::Analytics()) analytics->CarPurchase(hash.str());
    if (_ui) _ui->Hide();
    if (_uiCoinsView) _uiCoinsView->Hide();
    // Awaited so that the dummy takes the new car, and the caller goes on, only after the
    // presentation.
    if (_timeline) co_await _timeline->PlayAsync(hash.ToString() + "-presentation", true, {});
    if (!self) co_return;
    if (_dummy && index < _cars.size() && _cars[index]) _dummy->SetCar(*_cars[index]);
    // The balance belongs to the game screen: it comes back as it was before the choice.
    if (_uiCoinsView && _coinsViewWasShown) _uiCoinsView->Show();
    _isRunning = false;
    // The token's registration is dropped before the result is set, so a later cancel does not
    // reach this finished run.
    _cancel.Dispose();
    if (_tcs) _tcs->TrySetResult();
}

}  // namespace Kalvo::Controller
