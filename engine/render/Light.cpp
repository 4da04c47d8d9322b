/*
 * Keeps the list of enabled lights that SceneView reads; it holds plain pointers, so a light must
 * be disabled before it is destroyed.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/serialize/Visitor.h"

namespace Engine {

std::vector<Light*>& Light::Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() { std::erase(Enabled(), this); }

void Light::Fields(Visitor& v) { v("type", type)("color", color)("intensity", intensity)("range", range); }

}  // namespace Engine
