#pragma once
// The garage's screen: the shared customization screen plus the interior zoom (hiding what would
// be in the way while zoomed), the performance panel shown in place of the parts, and a card that
// describes the car and its parts (what the terminal reads first).
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "game/customization/CustomizationUI.h"

namespace Kalvo::View::Customization {

class ModificationPanel;

class GarageUI final : public CustomizationUI {
public:
    Engine::Event<bool> OnZoomClicked;

    void ToggleZoom();
    // Parts (true) or performance (false).
    void ShowPanelCustomization(bool show);
    void UpdatePerformanceView();
    // The car's card: its name, then each part as "Category: Item" in the screen's words.
    void Describe(const Utils::SHash& car, const std::vector<SHashSelector>& parts);
    void ShowNotice(const std::string& text);
    bool isZoomed() const { return _isZoomed; }
    ModificationPanel* Modification() const { return _modificationPanel.get(); }

    void SetupCategories(const std::vector<Utils::SHash>& categories) override;
    void OnCategoryChanged(const Utils::SHash& previous, const Utils::SHash& category) override;

    void Awake() override;
    void Fields(Engine::Visitor& v) override;

private:
    // Shows the parts or the performance panel, with the button that switches to the other.
    void ShowPanels();

    Engine::Ref<Engine::Button> _zoomButton, _partsButton, _performanceButton;
    std::vector<Engine::Ref<Engine::GameObject>> _hideOnZoom;
    Engine::Ref<ModificationPanel> _modificationPanel;
    std::vector<Engine::Ref<Engine::GameObject>> _customizationPanel;  // the strip and the stepper
    Engine::Ref<Engine::Text> _description, _notice;
    Utils::SHash _custcat;
    bool _isZoomed = false, _hasParts = false, _hasPerformance = false, _showParts = true;
    std::vector<Engine::Connection> _garageConnections;
};

}  // namespace Kalvo::View::Customization
