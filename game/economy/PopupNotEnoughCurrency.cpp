#include "game/economy/PopupNotEnoughCurrency.h"

#include "game/economy/StoreController.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Tags.h"

namespace Kalvo::View {

Engine::Task<EPopupButtons> PopupNotEnoughCurrency::GetResultAsync(Engine::CancellationToken token) {
    // Shown, answered, 300 ms for the press, hidden: the store then opens over the screen.
    const EPopupButtons answer = co_await PopupPanel::GetResultAsync(token);
    if (answer == EPopupButtons::Right) {
        co_await Managers::Manager::Scene()->LoadSpecialAsync(ESpecialScenes::Store);
        auto* store = Managers::Manager::ObjectLocator()->Locate<Controller::StoreController>(Const::Tags::StoreRoot);
        co_await store->TaskAwaitStoreIsClosed();
    }
    co_return answer;
}

}  // namespace Kalvo::View
