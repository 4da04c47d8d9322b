#pragma once
// The countdown to the next refilled cup: visible while the cups are below the cap; raises
// OnCupTimerTick each frame once a whole period has passed since the profile's refill stamp
// (the screen that owns it grants the cup and restarts the period).
#include <tuple>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class CupTimer : public UIPanel {
public:
    // (maxCups, secondsPerCup, cups).
    using Params = std::tuple<int, int, int>;

    Engine::Event<> OnCupTimerTick;

    // Takes Params; any other kind is a NotImplementedError.
    void Setup(const std::any& context) override;
    void Setup(int maxCups, int secondsPerCup, int cups);

    void Fields(Engine::Visitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void SetCups(int cups);

    Engine::Ref<Engine::Text> _timerLabel;
    Engine::Ref<Engine::GameObject> _timerView;
    int _maxCups = 0;
    int _secondsPerCup = 0;
    int _cups = 0;
    bool _setUp = false;
    Engine::Connection _cupsChanged;
};

}  // namespace Kalvo::View
