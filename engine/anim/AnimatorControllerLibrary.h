#pragma once
// Controllers shared by resource path: "<content>/Resources/<path>.json" is read once per run.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace Engine::AnimatorControllerLibrary {

// `path` is a resource path ("Animations/Panel"); a missing file is an IOError naming it, a
// malformed one or a path leaving the resource folder an ArgumentError.
std::shared_ptr<const AnimatorController> Load(const std::string& path);

}  // namespace Engine::AnimatorControllerLibrary
