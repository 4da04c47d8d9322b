#pragma once
// Helpers for the untyped setup context of panels: the readable name of the kind it holds, and
// the not-implemented failure for a kind a panel does not take.
#include <any>
#include <string>

namespace Kalvo::View {

std::string ContextTypeName(const std::any& context);
[[noreturn]] void ThrowUnsupportedContext(const std::any& context);

}  // namespace Kalvo::View
