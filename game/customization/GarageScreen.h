#pragma once
// The garage's own screen, built in code under its object: a row of category tabs, the items of
// the open category, the interior toggle, back and done, a line describing the car (what the
// terminal reads), and a notice line. It raises events; the garage manager decides.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"

namespace Engine {
class Text;
}

namespace Kalvo::Model::Customization {
class Cart;
}

namespace Kalvo::View::Customization {

class GarageScreen final : public Engine::Component {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnItemSelected;  // category, item
    Engine::Event<Utils::SHash> OnCategorySelected;
    Engine::Event<bool> OnZoomClicked;
    Engine::Event<Model::Customization::SHashSelector> OnItemBought;  // a single premium item
    Engine::Event<> OnPlayClicked;
    Engine::Event<> OnBackClicked;

    // Builds the tabs for the cart's categories and opens the first.
    void Setup(const Model::Customization::Cart& cart);
    void OpenCategory(const Utils::SHash& category);
    void ShowNotice(const std::string& text);
    void Describe(const std::string& text);
    const Utils::SHash& openCategory() const { return _open; }

    void Update() override;

private:
    Engine::GameObject& Bar(const char* name, float y0, float y1);
    Engine::GameObject& AddButton(Engine::GameObject& row, const std::string& name, const std::string& label,
                                  bool selected);

    const Model::Customization::Cart* _cart = nullptr;
    Utils::SHash _open, _reopen;
    bool _zoomed = false;
    Engine::Ref<Engine::GameObject> _tabs, _items, _buy, _actions;
    Engine::Ref<Engine::Text> _notice, _description;
    std::vector<Engine::Connection> _screenEvents, _tabButtons;
};

}  // namespace Kalvo::View::Customization
