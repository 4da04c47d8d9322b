/*
 * Names the type held by a setup context and throws that name as the error for unsupported kinds.
 */
#include "game/ui/SetupContext.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

namespace Kalvo::View {

std::string ContextTypeName(const std::any& context) {
    // An empty any reports the type void, so it gets its own readable name.
    return context.has_value() ? Engine::TypeName(context.type()) : "null";
}

void ThrowUnsupportedContext(const std::any& context) {
    throw Engine::NotImplementedError(ContextTypeName(context));
}

}  // namespace Kalvo::View
