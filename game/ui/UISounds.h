#pragma once
// Plays an interface sound on the audio manager's UI channel; nothing when there is no manager.
#include <string>

namespace Kalvo::View::UISounds {

void Play(const std::string& id);

}  // namespace Kalvo::View::UISounds
