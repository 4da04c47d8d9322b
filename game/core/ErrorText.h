#pragma once
// The text of a failure for logs and for the player: its message followed by those of its inner
// exceptions, "outer ---> inner".
#include <exception>
#include <string>

namespace Kalvo::Utils {

std::string ErrorText(const std::exception& e);
// "unknown exception" for something that is not a std::exception; empty for no exception.
std::string ErrorText(const std::exception_ptr& e);

}  // namespace Kalvo::Utils
