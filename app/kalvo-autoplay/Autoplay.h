#pragma once
// Plays a story headless as a player would: taps the continue button of each line, presses the
// button of the option a seeded rule picks at each choice, and reports every command that ran.
// Without a story it plays the whole game (GameBot).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/kalvo-autoplay/AutoplayOptions.h"

namespace Kalvo::Autoplay {

// Writes the JSON lines through `print`; answers the exit status (0 unless an error ended the play).
// The data and content folders must be set already.
int Play(const AutoplayOptions& options, const std::function<void(const std::string&)>& print);

// The option the rule picks at a choice point: the same for the same question and options under
// the same seed, however the play got there (resumed or not).
int PickOption(std::uint32_t seed, const std::string& question, const std::vector<std::string>& options);

}  // namespace Kalvo::Autoplay
