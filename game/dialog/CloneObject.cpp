/*
 * Rebuilds an object and its descendants depth first under another parent. Each component is
 * created anew from its registered type name, then filled by writing the original's fields out as
 * JSON and reading them back. The root copy is switched off before that walk starts and is
 * returned still inactive, so the caller decides when it goes live.
 */
#include "game/dialog/CloneObject.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

namespace Kalvo::View::DialogSystem {

namespace {

// The same Fields method serves both directions: a writer collects the values under their keys,
// then a reader hands them to the new component.
void CopyFields(Engine::Component& from, Engine::Component& to) {
    Engine::JsonWriter w;
    w.BeginRoot();
    from.Fields(w);
    w.EndObject();
    // The reader keeps a pointer to the document: it must outlive the read.
    const nlohmann::json fields = nlohmann::json::parse(w.Text());
    Engine::JsonReader r(fields);
    to.Fields(r);
}

void CopyInto(const Engine::GameObject& source, Engine::GameObject& copy) {
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    const Engine::Transform& t = source.transform();
    copy.transform().SetLocalPosition(t.localPosition());
    copy.transform().SetLocalRotation(t.localRotation());
    copy.transform().SetLocalScale(t.localScale());
    for (std::size_t i = 0; i < source.componentCount(); ++i) {
        Engine::Component& c = source.GetComponentAt(i);
        const std::string_view type = Engine::ComponentRegistry::NameOf(std::type_index(typeid(c)));
        // An empty name means the registry cannot create this type, so cloning stops instead of
        // leaving a component out.
        if (type.empty()) throw Engine::InvalidProgramError("cannot clone an unregistered component of " + source.name());
        auto made = Engine::ComponentRegistry::Create(type);
        CopyFields(c, *made);
        // The values are in place before the object takes the component over.
        copy.AddComponent(std::move(made));
    }
    for (std::size_t i = 0; i < source.transform().childCount(); ++i) {
        const Engine::GameObject& child = source.transform().GetChild(i)->gameObject();
        Engine::GameObject& made = Engine::GameObject::Create(child.name(), &copy.transform());
        made.SetActive(child.activeSelf());
        CopyInto(child, made);
    }
}

}  // namespace

Engine::GameObject& CloneInactive(const Engine::GameObject& source, Engine::Transform& parent) {
    Engine::GameObject& copy = Engine::GameObject::Create(source.name(), &parent);
    // Inactive before any component arrives: nothing wakes up half-copied.
    copy.SetActive(false);
    CopyInto(source, copy);
    return copy;
}

}  // namespace Kalvo::View::DialogSystem
