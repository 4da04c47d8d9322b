#pragma once
// Marks a text element whose text is deliberately not localized.
#include "engine/scene/Component.h"

namespace Kalvo::Localization {

class UINonLocalized : public Engine::Component {};

}  // namespace Kalvo::Localization
