#pragma once
// The table of properties that clips can animate, by name ("CanvasGroup.alpha",
// "RectTransform.anchoredPosition.x", "GameObject.active", ...): how to read and write each.
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

struct AnimatedProperty {
    void (*set)(GameObject&, float) = nullptr;
    float (*get)(GameObject&) = nullptr;
};

namespace AnimatedProperties {

// nullptr for an unknown name.
const AnimatedProperty* Find(std::string_view name);
// Adds or replaces a property (game code may animate its own components).
void Register(std::string name, AnimatedProperty property);

}  // namespace AnimatedProperties

}  // namespace Engine
