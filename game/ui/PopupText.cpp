/*
 * Tries each supported text type in turn and returns an owned string.
 */
#include "game/ui/PopupText.h"

#include <string_view>

#include "game/ui/SetupContext.h"

namespace Kalvo::View {

std::string ContextText(const std::any& context) {
    if (const auto* s = std::any_cast<std::string>(&context)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&context)) return std::string(*v);
    // A null C string reads as an empty text; building a std::string from it directly would be
    // undefined behaviour.
    if (const auto* c = std::any_cast<const char*>(&context)) return *c ? *c : "";
    ThrowUnsupportedContext(context);
}

}  // namespace Kalvo::View
