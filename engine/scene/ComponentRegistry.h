#pragma once
// Maps the type names scene files use to component factories.
//
// Static libraries drop object files nothing refers to, so a registrar object alone may never
// run. Each library therefore has one explicit function that registers all of its types, called
// before scenes load: the engine's is Engine::RegisterEngineComponents() (engine types are
// listed in engine/scene/EngineComponents.cpp); game code registers its own the same way, e.g.
//     void RegisterGameComponents() { Engine::ComponentRegistry::Register<DialogPanel>("DialogPanel"); }
// KALVO_REGISTER_COMPONENT(T) is the static-registrar form for types in object files that are
// always linked (a program's own sources, tests). Registering a name twice keeps the first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static bool Register(std::string_view name) {
        return Register(std::string(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool Register(std::string name, std::type_index type, Factory factory);

    static bool Contains(std::string_view name);
    // A new component of the named type; InvalidProgramError when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // The registered name of a component type, or "" when it has none.
    static std::string_view NameOf(std::type_index type);
    static std::vector<std::string> Names();
};

// Registers every component type of the engine library; safe to call more than once.
void RegisterEngineComponents();

}  // namespace Engine

#define KALVO_REGISTER_COMPONENT(T) \
    static const bool kalvo_registered_##T [[maybe_unused]] = ::Engine::ComponentRegistry::Register<T>(#T)
