#pragma once
// The text a log line or a report shows for a caught exception: its message followed by those of
// its nested inner exceptions (" ---> " between them); "unknown exception" for a non-standard one.
#include <exception>
#include <string>

namespace Engine {

std::string ExceptionText(const std::exception& e);
// "no exception" for an empty pointer.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace Engine
