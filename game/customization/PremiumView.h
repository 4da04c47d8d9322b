#pragma once
// The premium marker of a category button or an item: shows its object while the thing it marks
// is priced and not owned.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Kalvo::View::Customization {

class PremiumView final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> premiumView;

    void SetPremium(bool value) {
        if (premiumView) premiumView->SetActive(value);
    }
    bool IsPremium() const { return premiumView && premiumView->activeSelf(); }
    void Fields(Engine::Visitor& v) override { v("premiumView", premiumView); }
};

}  // namespace Kalvo::View::Customization
