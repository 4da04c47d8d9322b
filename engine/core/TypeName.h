#pragma once
// Readable C++ type names for logs and registries ("Kalvo::Flows::IntroFlow").
#include <string>
#include <typeinfo>

namespace Engine {

std::string TypeName(const std::type_info& type);
// The name without its namespaces ("IntroFlow").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Engine
