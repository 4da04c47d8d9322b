#pragma once
// The missing-currency popup: its right-hand button opens the store, and the answer comes back
// only once the store has closed again.
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class PopupNotEnoughCurrency : public PopupPanel {
public:
    Engine::Task<EPopupButtons> GetResultAsync(Engine::CancellationToken token) override;
};

}  // namespace Kalvo::View
