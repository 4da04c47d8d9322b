#pragma once
// Plays the whole game headless from its start scene as a new player would, through the
// application runner and its flows: the intro, the hub and its popups and adverts, the download,
// each episode up to its end popup and back to the hub for the next one. Prints the story bot's
// JSON lines and one {"screen": NAME} object whenever the screen changes.
#include <functional>
#include <string>

#include "app/kalvo-autoplay/AutoplayOptions.h"

namespace Kalvo::Autoplay {

// Ends at the hub once `options.episodes` episodes ended or the story has no more; the exit
// status is 0 unless an error ended the play. The data and content folders must be set already.
int PlayGame(const AutoplayOptions& options, const std::function<void(const std::string&)>& print);

}  // namespace Kalvo::Autoplay
