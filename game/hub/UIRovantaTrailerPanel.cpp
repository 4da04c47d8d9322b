/*
 * A press starts a coroutine that the click handler does not wait for; it plays the click, pauses
 * briefly and opens the trailer's address.
 */
#include "game/hub/UIRovantaTrailerPanel.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/services/UrlOpener.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UIRovantaTrailerPanel::Awake() {
    AnimatorUIPanel::Awake();
    if (_btTrailer) _pressed = _btTrailer->onClick.Connect([this] { Engine::FireAndForget(OpenTrailerAsync(), "the trailer"); });
}

Engine::Task<> UIRovantaTrailerPanel::OpenTrailerAsync() {
    UISounds::Play("but_switch");
    co_await Engine::Delay(300, {});
    auto* loc = Managers::Manager::UILocalization();
    // The language is read after the pause; without a localization manager the general address is
    // used.
    Engine::UrlOpener::Open(loc && loc->IsLanguageRu() ? kTrailerUrlRu : kTrailerUrl);
}

}  // namespace Kalvo::View
