#pragma once
// What every minigame scene offers the story: a component under the "Minigame" root whose
// ExecuteAsync starts the game and completes when it is over (by cancellation when the token is).
#include "engine/scene/Component.h"
#include "game/story/IInkCommand.h"

namespace Kalvo::Controller {

class MinigameBase : public Engine::Component, public Model::Ink::IAsyncCommand {};

}  // namespace Kalvo::Controller
