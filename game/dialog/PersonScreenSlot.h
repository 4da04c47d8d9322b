#pragma once
// Marks where a person stands in a story scene; it has no data or behaviour of its own.
#include "engine/scene/Component.h"

namespace Kalvo::View::DialogSystem {

class PersonScreenSlot final : public Engine::Component {};

}  // namespace Kalvo::View::DialogSystem
