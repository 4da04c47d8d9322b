#pragma once
// The hub's rewarded-advert button: interactive, with its "+coins" text, only while an advert is
// available; raises OnClicked when pressed.
#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class AdsButton : public UIPanel {
public:
    Engine::Event<> OnClicked;

    void Setup(bool available, int coins);
    // Ignored while no advert is available.
    void SetInteractible(bool on);
    bool adAvailable() const { return _adAvailable; }

    void Fields(Engine::Visitor& v) override;
    void Awake() override;

private:
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _text;
    bool _adAvailable = false;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View
