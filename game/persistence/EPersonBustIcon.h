#pragma once
// The icon drawn over a person shown as a bust (a call or a chat message).
#include "engine/serialize/EnumRange.h"

namespace Kalvo::Model {

enum class EPersonBustIcon { None = 0, Call = 1, Chat = 2 };

constexpr Engine::EnumRange<EPersonBustIcon> ValidRange(EPersonBustIcon) {
    return {EPersonBustIcon::None, EPersonBustIcon::Chat};
}

}  // namespace Kalvo::Model
