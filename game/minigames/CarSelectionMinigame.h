#pragma once
// The story's car choice on a stage of parked cars: the camera glides to the car the panel
// shows; confirming a car pays its price (when it has one), makes it the hero's car, plays its
// "<car>-presentation" timeline section and hands the model to the scene's car rig.
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Connection.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/SHash.h"
#include "game/minigames/MinigameBase.h"

namespace Kalvo::Model::DB {
class PriceProvider;
}
namespace Kalvo::View {
class UICarSelection;
class UICoinsViewPanel;
}

namespace Kalvo::Controller {

class CarDummyController;
class CarStageTouch;
class TimelinesController;

class CarSelectionMinigame final : public MinigameBase {
public:
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

    void SelectionChanged(const Utils::SHash& hash);
    // Started by the panel, which does not wait for it.
    Engine::Task<> CarSelected(Utils::SHash hash);
    // "no car info with hash <id>" (InvalidOperationError) for a car not on the stage.
    int GetIndexByHash(const Utils::SHash& hash) const;
    void UpdateView(const Utils::SHash& hash);
    void PlayAnimation(const std::string& anim);

    // The start-up (price list, timeline, panel) has finished.
    bool ready() const { return _ready; }
    bool isRunning() const { return _isRunning; }
    Engine::Transform* target() const { return _target.get(); }
    const std::vector<Utils::SHash>& cars() const { return _carInfos; }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<> StartUpAsync();
    int PriceOf(const Utils::SHash& hash) const;

    Engine::Ref<View::UICarSelection> _ui;
    Engine::Ref<Engine::Transform> _camera;
    float _cameraSpeed = 2;
    std::vector<Engine::Ref<Engine::Transform>> _positions;
    std::vector<Engine::Ref<Engine::GameObject>> _cars;
    std::vector<Utils::SHash> _carInfos;  // the cars' ids, index-parallel to the two arrays above
    Engine::Ref<CarDummyController> _dummy;
    Engine::Ref<CarStageTouch> _touch;

    Engine::Ref<Engine::Transform> _target;
    std::optional<Engine::TaskCompletionSource<>> _tcs;
    Engine::CancellationRegistration _cancel;
    Engine::Ref<View::UICoinsViewPanel> _uiCoinsView;
    bool _coinsViewWasShown = false;
    bool _isRunning = false;
    bool _ready = false;
    std::shared_ptr<Model::DB::PriceProvider> _priceProvider;
    Engine::Ref<TimelinesController> _timeline;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::Controller
