/*
 * Builds and throws the errors of the lookup templates; neither function returns normally.
 */
#include "game/flow/ObjectLocator.h"

#include "game/core/TransformExtenssions.h"

namespace Kalvo::Managers {

void ObjectLocator::ThrowNoTaggedObjects(std::string_view tag) {
    throw Engine::InvalidProgramError("object locator did not found active objects with tag '" + std::string(tag) + "'");
}

// Puts one hierarchy path per line under the message, with "?" for a match that has no known game
// object.
void ObjectLocator::ThrowMultiple(std::string message, const std::vector<const Engine::GameObject*>& where) {
    message += "\n";
    for (std::size_t i = 0; i < where.size(); ++i) message += (i ? "\n" : "") + (where[i] ? Extenssions::ObjectHierarchyPath(*where[i]) : "?");
    throw Engine::InvalidProgramError(message);
}

}  // namespace Kalvo::Managers
