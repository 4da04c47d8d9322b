#pragma once
// A registry slot a command cannot run without: its manager, or an invalid-operation error naming it.
#include <string>

#include "engine/core/Errors.h"

namespace Kalvo::Model::Ink {

template <class T>
T& Required(T* manager, const char* name) {
    if (!manager) throw Engine::InvalidOperationError(std::string("no ") + name + " is registered");
    return *manager;
}

}  // namespace Kalvo::Model::Ink
