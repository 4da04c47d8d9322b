/*
 * Maps names to factories for creating components, and types back to names for reporting them.
 * Both maps are filled together by Register and live in one shared table.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

struct Table {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Table& table() {
    // Built on first use, so registering from another file's static initializer works in whatever
    // order those run.
    static Table t;
    return t;
}

}  // namespace

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    Table& t = table();
    // The first registration of a name wins. A type registered as "A" and then "B" can be created
    // by both, but NameOf keeps answering "A", since emplace leaves an existing entry alone.
    if (t.byName.contains(name)) return false;
    t.names.emplace(type, name);
    t.byName.emplace(std::move(name), std::move(factory));
    return true;
}

bool ComponentRegistry::Contains(std::string_view name) { return table().byName.find(name) != table().byName.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = table().byName.find(name);
    if (it == table().byName.end())
        throw InvalidProgramError("unknown component type '" + std::string(name) +
                                  "' (register it with ComponentRegistry::Register before loading scenes)");
    return it->second();
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    auto it = table().names.find(type);
    // The view points into the table, whose entries are never erased.
    return it == table().names.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : table().byName) out.push_back(name);
    return out;
}

}  // namespace Engine
