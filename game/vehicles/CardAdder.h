#pragma once
// Puts a card (a number plate, a sponsor sticker) from a template on the loaded car's card anchor;
// the card shows while the adder is enabled.
#include <string>

#include "engine/async/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class CardAdder final : public Engine::Component {
public:
    std::string _cardTemplate;  // a model template path

    Engine::GameObject* Card() const { return _card.get(); }
    void CarUpdated(Engine::GameObject& car);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Ref<Engine::GameObject> _card;
    Engine::Connection _onCarSet;
};

}  // namespace Kalvo::Controller
