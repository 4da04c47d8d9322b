/*
 * Loads a controller through Resources and turns a null result into an IOError naming the path, so
 * callers need no null check.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace Engine::AnimatorControllerLibrary {

std::shared_ptr<const AnimatorController> Load(const std::string& path) {
    auto controller = Resources::Load<AnimatorController>(path);
    if (!controller) throw IOError("animator controller not found: " + path);
    return controller;
}

}  // namespace Engine::AnimatorControllerLibrary
