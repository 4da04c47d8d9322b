#pragma once
// The rewarded advert's cool-down beside the hub's advert button: while it runs, the button is
// off and a counter shows the hours and minutes left, with a small clock hand ticking.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/economy/AdsButton.h"

namespace Kalvo::View {

class AdsMenuButtonTimer : public Engine::Component {
public:
    void Fields(Engine::Visitor& v) override;
    void Update() override;

private:
    Engine::Ref<AdsButton> _adsButton;
    Engine::Ref<Engine::Text> _textCounter;
    Engine::Ref<Engine::GameObject> _counterRoot;
    Engine::Ref<Engine::GameObject> _infoRoot;
    int _cooldownSeconds = 10800;
    Engine::Ref<Engine::GameObject> _miniClockHandle;
    float _miniClockTickPeriod = 0.5f;
    float prevTime = 0;
};

}  // namespace Kalvo::View
