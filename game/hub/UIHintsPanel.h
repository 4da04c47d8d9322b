#pragma once
// Rotating hints while content downloads: the texts "HINT_0" … in a shuffled order, changed every
// few seconds or by the arrows, each change sliding the old text out and the new one in.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/RandomSeed.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIHintsPanel : public UIPanel {
public:
    static constexpr const char* kHintKey = "HINT_";

    // An int hint count; null is an ArgumentError, another kind a NotImplementedError.
    void Setup(const std::any& data) override;
    void Show() override;

    const std::vector<int>& HintOrders() const { return _hintOrders; }
    int CurrentIndex() const { return _currIndex; }
    // The hint shown at once, without the slide.
    void DisplayNextHint() { Display(+1); }
    void DisplayPrevHint() { Display(-1); }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Shuffle();
    void Display(int step);
    void Change(int step);
    Engine::Routine Slide(int step);
    void SetButtonsInteractable(bool on);

    Engine::Ref<Engine::Button> _buttonLeft, _buttonRight;
    Engine::Ref<Engine::RectTransform> _rxf;
    Engine::Text* _tmPro = nullptr;
    float _hintTime = 10, _shiftDistance = 50, _shiftTime = 0.5f;
    int _hintCount = 0;
    float _timer = 0;
    std::vector<int> _hintOrders;
    int _currIndex = 0;
    bool _sliding = false;
    float _baseX = 0;
    std::mt19937 _random{static_cast<std::uint32_t>(Engine::RandomSeed::Draw("hints order"))};
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
