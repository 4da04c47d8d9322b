#pragma once
// One option button of a choice: its text, its tint (ordinary or premium), and the press that
// reports the option's id and price. Shown and hidden by its animation; it keeps its object
// active after hiding and leaves when the panel destroys it.
#include <string>

#include "engine/async/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View::DialogSystem {

class DialogChoiceItem final : public AnimatorUIPanel {
public:
    void Init(const std::string& text, int id);
    // "price error: <price>" for a price of 0 or less.
    void MakePremium(int price);
    void Hide() override {}

    int Id() const { return _id; }
    int Price() const { return _price; }
    Engine::Text* Label() const { return _text.get(); }
    Engine::Button* Button() const { return _button.get(); }

    // (id, price)
    Engine::Event<int, int> OnClicked;
    Engine::Event<> OnAddMoneyClicked;

    void Fields(Engine::Visitor& v) override {
        AnimatorUIPanel::Fields(v);
        v("_text", _text)("_button", _button)("_lightColor", _lightColor)("_premColor", _premColor);
    }

private:
    // A clone of the prototype comes without its references: it finds its parts again.
    void FindParts();
    void Tint(const Engine::Color& color);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Button> _button;
    Engine::Color _lightColor = Engine::Color::black();
    Engine::Color _premColor = Engine::Color::black();
    int _price = 0;
    int _id = -1;
    Engine::Connection _click;
};

}  // namespace Kalvo::View::DialogSystem
