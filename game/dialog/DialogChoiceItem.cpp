/*
 * Turns a button object into one option of a choice. Init comes first: it finds the parts, sets
 * text and tint and connects the press; MakePremium then adds the price.
 */
#include "game/dialog/DialogChoiceItem.h"

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(DialogChoiceItem);

void DialogChoiceItem::FindParts() {
    if (!_button) _button = gameObject().GetComponent<Engine::Button>();
    if (!_text) _text = gameObject().GetComponentInChildren<Engine::Text>(true);
    if (!Animator()) SetTargetAnimator(gameObject().GetComponent<Engine::Animator>());
}

void DialogChoiceItem::Tint(const Engine::Color& color) {
    if (auto* image = gameObject().GetComponent<Engine::Image>()) image->color = color;
}

void DialogChoiceItem::Init(const std::string& text, int id) {
    FindParts();
    _id = id;
    if (_text) _text->SetText(text);
    // Id and price are read when the button is pressed, so a price set after Init still reaches
    // the listeners; an ordinary option reports 0.
    if (_button)
        _click = _button->onClick.Connect([this] { OnClicked(_id, _price); });
    Tint(_lightColor);
}

void DialogChoiceItem::MakePremium(int price) {
    if (price <= 0) throw Engine::ArgumentError("price error: " + std::to_string(price));
    _price = price;
    Tint(_premColor);
    // Appends to the current label, so Init's text must already be there.
    if (_text) _text->SetText(_text->text() + " <sprite name=\"coin\"> " + std::to_string(price));
}

}  // namespace Kalvo::View::DialogSystem
