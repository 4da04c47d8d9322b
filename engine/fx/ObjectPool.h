#pragma once
// Keeps inactive instances of templates (scene-format template files) for reuse: Pop hands out a
// pooled instance or makes a new one under the pool's object, Push puts one back inactive. A
// single-template mode serves one default template or factory without naming it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

class ObjectPool final : public Component {
public:
    using Factory = std::function<GameObject&(Transform& parent)>;

    // An active instance of `templatePath`.
    GameObject& Pop(const std::string& templatePath);
    // Deactivates `go` and keeps it for the next Pop of `templatePath`.
    void Push(GameObject& go, const std::string& templatePath);

    // Single-template mode: the factory when set, else the default template.
    void SetFactory(Factory factory) { _factory = std::move(factory); }
    GameObject& Pop();
    void Push(GameObject& go);

    // Instances waiting in the pool for `templatePath`.
    std::size_t Available(const std::string& templatePath) const;
    std::size_t Available() const { return _objects.size(); }

    void Fields(Visitor& v) override { v("template", _template); }

private:
    static GameObject& Take(std::vector<Ref<GameObject>>& stack, const std::function<GameObject&()>& make);

    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> _objectsD;
    std::vector<Ref<GameObject>> _objects;
    std::string _template;
    Factory _factory;
};

}  // namespace Engine
