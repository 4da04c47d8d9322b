/*
 * Builds a live scene from JSON text in passes: create objects and components with lifecycle hooks
 * suspended, check and link the hierarchy, run the registered object key handlers, bind
 * references, then activate the roots. The passes share a map from file id to object and a list of
 * ids that keeps them in file order. References wait in a queue because a component may point to
 * an object further down the file. An exception in any pass before activation destroys the
 * half-built scene and travels on to the caller.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/JsonReader.h"

namespace Engine {

namespace {

using nlohmann::json;

// A reference field whose target may not be built yet. `bind` hands the resolved object back to
// the component that asked for it, and `ownerId` serves only to name that component's object in
// the error message.
struct PendingReference {
    Visitor::BindReference bind;
    long long id;
    std::string componentType;
    long long ownerId;
};

// Reads component fields through the JSON reader and keeps reference fields for later binding.
class FieldReader final : public Visitor {
public:
    // `refs` is the loader's queue, shared by the readers of all components, and must outlive this
    // reader.
    FieldReader(const json& node, std::vector<PendingReference>& refs, long long ownerId)
        : _inner(node), _refs(refs), _ownerId(ownerId) {}

    bool Reading() const override { return true; }
    void Value(std::string_view key, bool& v) override { _inner.Value(key, v); }
    void Value(std::string_view key, std::int64_t& v) override { _inner.Value(key, v); }
    void Integer(std::string_view key, std::int64_t& v, std::int64_t min, std::int64_t max) override {
        _inner.Integer(key, v, min, max);
    }
    void Value(std::string_view key, double& v) override { _inner.Value(key, v); }
    // Called through the base type so that overload lookup sees Visitor's own Value functions,
    // float among them.
    void Value(std::string_view key, float& v) override { static_cast<Visitor&>(_inner).Value(key, v); }
    void Value(std::string_view key, std::string& v) override { _inner.Value(key, v); }
    bool BeginObject(std::string_view key) override { return _inner.BeginObject(key); }
    void EndObject() override { _inner.EndObject(); }
    bool BeginArray(std::string_view key, std::size_t& count) override { return _inner.BeginArray(key, count); }
    void EndArray() override { _inner.EndArray(); }
    bool PeekIsArray(std::string_view key) override { return _inner.PeekIsArray(key); }

    // Queues the reference instead of resolving it: {"ref": 5, "component": "X"} is stored as id 5
    // with type "X", and a missing "component" is stored as an empty type. Without an integer
    // "ref" nothing is queued and `bind` is never called. Once BeginObject succeeds, EndObject
    // must follow, or later fields would be looked up inside this one.
    void Reference(std::string_view key, const BindReference& bind) override {
        if (!_inner.BeginObject(key)) return;
        const json* id = _inner.Peek("ref");
        const json* type = _inner.Peek("component");
        if (id && id->is_number_integer())
            _refs.push_back({bind, id->get<long long>(), type && type->is_string() ? type->get<std::string>() : "",
                             _ownerId});
        _inner.EndObject();
    }

private:
    JsonReader _inner;
    std::vector<PendingReference>& _refs;
    long long _ownerId;
};

// What the later passes need about one object. `node` points into the parsed document, which
// therefore has to stay alive and unchanged until loading ends.
struct Entry {
    const json* node;
    GameObject* object;
    std::optional<long long> parent;  // any id is valid, 0 included
};

[[noreturn]] void Fail(std::string_view where, const std::string& what) {
    throw ArgumentError("scene '" + std::string(where) + "': " + what);
}

// Position and scale start from the transform's current values, so a key the reader leaves alone
// changes nothing.
void ReadTransform(Transform& t, const json& node) {
    JsonReader r(node);
    Vector3 position = t.localPosition(), scale = t.localScale();
    r("position", position)("scale", scale);
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    if (const json* rot = r.Peek("rotation")) {
        // Four numbers are a quaternion; anything else is read as Euler angles in degrees, so [0,
        // 90, 0] is a quarter turn about y.
        if (rot->is_array() && rot->size() == 4) {
            Quaternion q;
            r("rotation", q);
            t.SetLocalRotation(q);
        } else {
            Vector3 euler;
            r("rotation", euler);
            t.SetLocalEulerAngles(euler);
        }
    }
}

// An existing path relative to the working folder wins over the same path in the content folder.
// When neither exists the path comes back as given, and the failure is left to ReadFile.
std::filesystem::path Locate(std::string_view path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || std::filesystem::exists(p)) return p;
    std::filesystem::path inContent = Resources::ContentDir() / p;
    return std::filesystem::exists(inContent) ? inContent : p;
}

}  // namespace

// The scene is named after the file without folder or extension, so "levels/Intro.scene" becomes
// "Intro". The scene keeps the path as the caller wrote it, not the located one, and FindScene
// compares against that spelling.
Scene& SceneLoader::LoadFile(SceneManager& manager, std::string_view path) {
    const std::filesystem::path file = Locate(path);
    const std::string text = ReadFile(file);
    return LoadText(manager, file.stem().string(), text, path);
}

Scene& SceneLoader::LoadText(SceneManager& manager, std::string_view name, std::string_view text,
                             std::string_view path) {
    const std::string_view where = path.empty() ? name : path;
    // With exceptions turned off the parser returns a discarded value, which becomes an error
    // naming the scene. These checks come before CreateScene, so text that fails them leaves no
    // scene behind.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Fail(where, "malformed JSON");
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        Fail(where, "the top level must be an object with an \"objects\" array");

    Scene& scene = manager.CreateScene(std::string(name));
    scene._path = std::string(path);
    try {
        // Lives until the end of the try block, so hooks stay held back until every object is
        // linked and its references are bound.
        Lifecycle::Suspend suspend;
        std::map<long long, Entry> entries;
        std::vector<long long> order;
        std::vector<PendingReference> refs;

        for (const json& node : root["objects"]) {
            if (!node.is_object()) Fail(where, "every object must be a JSON object");
            auto idIt = node.find("id");
            if (idIt == node.end() || !idIt->is_number_integer()) Fail(where, "an object has no integer \"id\"");
            const long long id = idIt->get<long long>();
            if (entries.contains(id)) Fail(where, "object id " + std::to_string(id) + " is used twice");

            // Every object starts as a root and moves under its parent later. The reference stays
            // good while the root list grows, because the list holds pointers to the objects.
            GameObject& o = scene.CreateObject(node.value("name", std::string("GameObject")));
            entries[id] = {&node, &o, std::nullopt};
            order.push_back(id);
            o.SetTag(node.value("tag", std::string()));
            // Layer and active flag are written straight to the fields, so no activation logic
            // runs while the hierarchy is still flat.
            o._layer = node.value("layer", 0);
            o._activeSelf = node.value("active", true);
            if (auto t = node.find("transform"); t != node.end() && t->is_object()) ReadTransform(o.transform(), *t);

            if (auto comps = node.find("components"); comps != node.end()) {
                if (!comps->is_array()) Fail(where, "\"components\" of object " + std::to_string(id) + " is not an array");
                for (const json& cj : *comps) {
                    const std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
                    if (type.empty()) Fail(where, "a component of object " + std::to_string(id) + " has no \"type\"");
                    if (!ComponentRegistry::Contains(type))
                        throw InvalidProgramError("scene '" + std::string(where) + "': unknown component type '" + type +
                                                  "' on object " + std::to_string(id));
                    // The component is attached before its fields are read, so its Fields function
                    // already runs on a component that belongs to an object.
                    Component& c = o.AddComponent(ComponentRegistry::Create(type));
                    c._enabled = cj.value("enabled", true);
                    if (auto fields = cj.find("fields"); fields != cj.end() && fields->is_object()) {
                        FieldReader reader(*fields, refs, id);
                        c.Fields(reader);
                    }
                }
            }
        }

        // Hierarchy: check every link before moving any ownership.
        for (long long id : order) {
            const json& node = *entries[id].node;
            auto children = node.find("children");
            if (children == node.end()) continue;
            if (!children->is_array()) Fail(where, "\"children\" of object " + std::to_string(id) + " is not an array");
            for (const json& c : *children) {
                if (!c.is_number_integer()) Fail(where, "a child id of object " + std::to_string(id) + " is not an integer");
                const long long childId = c.get<long long>();
                auto it = entries.find(childId);
                if (it == entries.end())
                    Fail(where, "object " + std::to_string(id) + " lists unknown child " + std::to_string(childId));
                if (childId == id) Fail(where, "object " + std::to_string(id) + " lists itself as a child");
                // An object may be listed as a child only once in the whole file, and a repeat
                // within the same parent's list fails too. The linking pass relies on this: it
                // detaches each child exactly once, from the scene's roots.
                if (it->second.parent)
                    Fail(where, "object " + std::to_string(childId) + " is the child of both " +
                                    std::to_string(*it->second.parent) + " and " + std::to_string(id));
                it->second.parent = id;
            }
        }
        // Walks up from each object to find cycles before ownership moves; a linked cycle would
        // own itself and hang outside the scene. If 1 lists 2 and 2 lists 1, the walk from 1 goes
        // 2, then 1, and fails. The step limit catches a walk that enters a loop its starting
        // object is not part of: with 3 below that pair, the walk from 3 goes 1, 2, 1, 2 and stops
        // at step 4, past the count of 3.
        for (long long id : order) {
            std::optional<long long> p = entries[id].parent;
            for (std::size_t steps = 0; p; ++steps) {
                if (*p == id || steps > order.size()) Fail(where, "object " + std::to_string(id) + " is its own ancestor");
                p = entries[*p].parent;
            }
        }
        for (long long id : order) {
            const json& node = *entries[id].node;
            auto children = node.find("children");
            if (children == node.end()) continue;
            GameObject& parent = *entries[id].object;
            for (const json& c : *children) {
                GameObject& child = *entries[c.get<long long>()].object;
                // Detach finds the owning list through `_parent`, so it must run before `_parent`
                // is set. The links are made by hand rather than with SetParent because the file's
                // transform values are already relative to the parent and must not be recomputed.
                std::unique_ptr<GameObject> owned = child._transform.Detach();
                child._transform._parent = &parent._transform;
                parent._transform._children.push_back(std::move(owned));
            }
        }

        // Handlers run once the hierarchy is linked, so they can look at parents and children, but
        // references are not bound yet.
        for (long long id : order) {
            const json& node = *entries[id].node;
            for (auto& [key, handler] : manager._objectKeys)
                if (auto it = node.find(key); it != node.end()) handler(*entries[id].object, *it);
        }

        for (PendingReference& ref : refs) {
            // {"ref": 0} is the empty reference unless the scene has an object 0.
            auto it = entries.find(ref.id);
            if (ref.id != 0 && it == entries.end())
                Fail(where, "object " + std::to_string(ref.ownerId) + " refers to unknown object " + std::to_string(ref.id));
            // An empty reference is still bound, with nullptr, so the component hears about it.
            ref.bind(it == entries.end() ? nullptr : it->second.object, ref.componentType);
        }
    } catch (...) {
        // Unwinding has already ended the suspension and dropped the id map and the queue. This
        // call destroys the scene's objects and the scene itself, so `scene` must not be used
        // after it.
        manager.UnloadImmediate(scene);
        throw;
    }

    // Handles first: an Awake may destroy another root before its turn.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* r : scene.RootObjects()) roots.emplace_back(r);
    // A hook may also unload this scene, in which case the remaining roots are not activated.
    for (auto& r : roots)
        if (r && scene.isLoaded()) Lifecycle::ActivateLoaded(*r);
    return scene;
}

}  // namespace Engine
