#pragma once
// The intro screen's animated panel.
#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View {

class IntroPanel : public AnimatorUIPanel {};

}  // namespace Kalvo::View
