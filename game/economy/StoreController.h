#pragma once
// The controlling component of the store scene: waits for the store service, fills the store
// screen, starts purchases, answers their outcomes with the screen's popups and closes the scene.
// Granting is the store service's: this only shows what was granted.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/UIStore.h"

namespace Kalvo::Managers { class StoreManager; }

namespace Kalvo::Controller {

class StoreController : public Engine::Component {
public:
    // Completes with true once the store scene has gone (this component disabled).
    Engine::Task<bool> TaskAwaitStoreIsClosed() const { return _awaitStoreIsClosedTCS.Task(); }
    View::UIStore* UI() const { return _ui.get(); }

    void Fields(Engine::Visitor& v) override { v("_ui", _ui); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Task<> StartAsync();
    Engine::Task<> SetupAsync();
    Engine::Task<> ExitStoreAsync();
    void BuyProduct_Handler(const Utils::SHash& productId);
    void OnSuccess_Handler(const Engine::PurchaseEventArgs& args);
    Engine::Task<> OnFailedAsync(Engine::Product product, Engine::PurchaseFailureReason reason);
    Engine::Task<> OnDeferredAsync();
    void ApplyPurchase(const Model::DB::ProductInfo& product);

    // The store service, read afresh: it may be gone before this scene is.
    static Managers::StoreManager* man();

    Engine::Ref<View::UIStore> _ui;
    Engine::TaskCompletionSource<bool> _awaitStoreIsClosedTCS;
    std::vector<Engine::Connection> _serviceConnections, _screenConnections;
    bool _exiting = false;
};

}  // namespace Kalvo::Controller
