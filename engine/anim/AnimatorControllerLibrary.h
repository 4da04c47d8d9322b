#pragma once
// Controllers shared by path: a ".controller" JSON file under the content folder is read once.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace Engine::AnimatorControllerLibrary {

// `path` is relative to the content folder ("Animations/Panel.controller"); a missing or
// malformed file fails with an IOError or ArgumentError naming it.
std::shared_ptr<const AnimatorController> Load(const std::string& path);

}  // namespace Engine::AnimatorControllerLibrary
