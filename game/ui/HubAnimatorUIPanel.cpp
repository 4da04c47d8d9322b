/*
 * Passes an animation type to the panel's animator as the integer parameter "type". Setup needs a
 * std::any holding exactly an EAnimationType: an empty one throws, a plain int counts as
 * unsupported, and without an animator nothing is set.
 */
#include "game/ui/HubAnimatorUIPanel.h"

#include "engine/core/Errors.h"
#include "engine/core/InternedString.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(HubAnimatorUIPanel);

const std::int32_t HubAnimatorUIPanel::TypeHash = Engine::InternId("type");

void HubAnimatorUIPanel::Setup(const std::any& data) {
    if (!data.has_value()) throw Engine::ArgumentError("Value cannot be null. (Parameter 'data')");
    const auto* type = std::any_cast<EAnimationType>(&data);
    if (!type) ThrowUnsupportedContext(data);
    if (Engine::Animator* anim = Animator()) anim->SetInteger(TypeHash, static_cast<int>(*type));
}

}  // namespace Kalvo::View
