#pragma once
// The customization screens' play / confirm button, with a badge counting the premium items
// selected.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kalvo::View::Customization {

class CustomizationSubmitButton final : public Engine::Component {
public:
    Engine::Button* button() const { return _bt.get(); }
    // The badge shows while n > 0, with n as its number.
    void UpdatePremiumView(int n);

    void Fields(Engine::Visitor& v) override { v("_bt", _bt)("_premiumView", _premiumView)("_nrLabel", _nrLabel); }

private:
    Engine::Ref<Engine::Button> _bt;
    Engine::Ref<Engine::GameObject> _premiumView;
    Engine::Ref<Engine::Text> _nrLabel;
};

}  // namespace Kalvo::View::Customization
