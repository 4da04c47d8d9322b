#pragma once
// The car selection panel: a left/right stepper over the cars, the shown car's name, and either
// "select" (a free car) or its price button (a paid car); a popup for coins that do not suffice.
// It raises events; the minigame decides.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/customization/BuyNowPanel.h"
#include "game/customization/SelectorLR.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UICarSelection final : public UIPanel {
public:
    // The stepper's category.
    static Utils::SHash Group() { return Utils::SHash("car_selection"); }

    Engine::Event<Utils::SHash> OnSelectionChanged;
    Engine::Event<Utils::SHash> OnCarSelected;

    // The cars in display order; the first is shown at once.
    void Setup(std::vector<Utils::SHash> cars);
    // Shows `item` (never empty) and names it.
    void SelectionChanged(const Utils::SHash& group, const Utils::SHash& item);
    // Shows a car picked on the stage, as if the arrows had stepped to it.
    void ShowCar(const Utils::SHash& item);
    // 0 or less: "select"; more: the price button for the shown car.
    void SetPrice(int price);
    // The shown car is confirmed.
    void CarSelected();
    Engine::Task<EPopupButtons> ShowNotEnoughMoneyPanel(Engine::CancellationToken token);

    const Utils::SHash& currentCar() const { return _currCarHash; }
    Customization::SelectorLR* selector() const { return _selector.get(); }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Customization::SelectorLR> _selector;
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<Engine::Text> _priceCaption;  // what the shown car costs, in words
    Engine::Ref<Engine::Button> _selectionButton;
    Engine::Ref<Customization::BuyNowPanel> _buyNow;
    Engine::Ref<PopupPanel> _notEnoughCoins;
    std::vector<Utils::SHash> _cars;
    Utils::SHash _currCarHash;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
