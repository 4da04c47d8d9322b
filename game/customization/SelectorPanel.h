#pragma once
// The category strip: one id button per category made from a template, exactly one marked
// selected; premium markers on the categories that hold a premium selection.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::Customization {

class HashButton;

class SelectorPanel final : public UIPanel {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnButtonClick;  // panel id, button id

    const Utils::SHash& Hash() const { return _hash; }
    // Replaces the panel's children by one button per id, in order.
    void Setup(const std::vector<Utils::SHash>& ids);
    using UIPanel::Setup;
    // Unmarks every button, then marks the first with `id`.
    void SetSelected(const Utils::SHash& id);
    // A button shows its marker when it is pressable (not the open category) and one of the
    // selectors is of its category.
    void UpdatePremiumView(const std::vector<Model::Customization::SHashSelector>& selectors);
    const std::vector<HashButton*>& buttons() const { return _buttonLs; }

    void Fields(Engine::Visitor& v) override { v("_buttonTemplate", _buttonTemplate)("_hash", _hash); }

private:
    void Clicked(const Utils::SHash& id);

    std::string _buttonTemplate;  // template file of a HashButton with a PremiumView
    Utils::SHash _hash;
    std::vector<HashButton*> _buttonLs;  // children of this panel: they live as long as it
    std::vector<Engine::Connection> _clicks;
};

}  // namespace Kalvo::View::Customization
