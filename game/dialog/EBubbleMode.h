#pragma once
// How wide a speech or narration bubble is drawn.
#include <string>

namespace Kalvo::View::DialogSystem {

enum class EBubbleMode { Normal = 0, Wide = 1 };

// "Normal", "Wide", or the number of any other value.
std::string ToString(EBubbleMode mode);

}  // namespace Kalvo::View::DialogSystem
