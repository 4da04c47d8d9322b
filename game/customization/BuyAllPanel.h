#pragma once
// The confirmation of buying every premium item selected, asked when the player confirms the look.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customization/SHashSelectorsDiff.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::Customization {

class BuyAllPanel final : public UIPanel {
public:
    Engine::Event<std::vector<Model::Customization::SHashSelector>> OnItemsBought;

    // Takes std::pair<std::vector<SHashSelector>, std::string> (the items and the question).
    void Setup(const std::any& data) override;
    void Setup(const std::vector<Model::Customization::SHashSelector>& items, const std::string& text);
    const Model::Customization::SHashSelectorsDiff& Items() const { return _premiumItems; }

    void Awake() override;
    void Fields(Engine::Visitor& v) override { v("buyButton", buyButton)("cancelButton", cancelButton)("_label", _label); }

private:
    Engine::Ref<Engine::Button> buyButton, cancelButton;
    Engine::Ref<Engine::Text> _label;
    Model::Customization::SHashSelectorsDiff _premiumItems;
    std::vector<Engine::Connection> _presses;
};

}  // namespace Kalvo::View::Customization
