#include "game/flow/ObjectLocator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Kalvo::Managers {

std::string ObjectLocator::HierarchyPath(const Engine::GameObject& obj) {
    std::vector<const Engine::GameObject*> chain;
    for (const Engine::GameObject* o = &obj; o; ) {
        chain.push_back(o);
        const Engine::Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    std::string path = obj.scene() ? obj.scene()->name() : std::string();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "." + (*it)->name();
    return path;
}

void ObjectLocator::ThrowNoTaggedObjects(std::string_view tag) {
    throw Engine::InvalidProgramError("object locator did not found active objects with tag '" + std::string(tag) + "'");
}

void ObjectLocator::ThrowMultiple(std::string message, const std::vector<const Engine::GameObject*>& where) {
    message += "\n";
    for (std::size_t i = 0; i < where.size(); ++i) message += (i ? "\n" : "") + (where[i] ? HierarchyPath(*where[i]) : "?");
    throw Engine::InvalidProgramError(message);
}

}  // namespace Kalvo::Managers
