#include "game/ui/PopupGenericError.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/PopupText.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupGenericError);

void PopupGenericError::Setup(const std::any& text) {
    std::string t = "<color=#C34A84>ERROR!</color><br><br>" + ContextText(text);
    if (_label) _label->SetText(std::move(t));
}

}  // namespace Kalvo::View
