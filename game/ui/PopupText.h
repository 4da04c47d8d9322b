#pragma once
// Reads a text out of a popup's setup context: a std::string, a string view or a C string.
#include <any>
#include <string>

namespace Kalvo::View {

// Fails with NotImplementedError naming the kind when `context` holds no text.
std::string ContextText(const std::any& context);

}  // namespace Kalvo::View
