#pragma once
// Copies a scene object's subtree under a new parent, inactive: names, tags, transforms and every
// registered component with its plain fields. References between components are not copied; a
// cloned component that needs them finds its parts again when it is first used.
#include "engine/scene/GameObject.h"

namespace Kalvo::View::DialogSystem {

Engine::GameObject& CloneInactive(const Engine::GameObject& source, Engine::Transform& parent);

}  // namespace Kalvo::View::DialogSystem
