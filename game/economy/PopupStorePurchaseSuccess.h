#pragma once
// The thank-you popup after a purchase: one of three pictures and a text, by the size of the pack.
#include <any>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class PopupStorePurchaseSuccess : public PopupPanel {
public:
    // `data` is a ProductInfo::ERewardType; anything else, or a level outside the three, is a
    // NotImplementedError.
    void Setup(const std::any& data) override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Ref<Engine::GameObject> _personLevel1, _personLevel2, _personLevel3;
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Kalvo::View
