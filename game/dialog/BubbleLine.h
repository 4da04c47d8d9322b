#pragma once
// One line in a bubble: shows it while the touch target is locked (taps during the entrance are
// swallowed), waits for the tap, then hides it locked again.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/dialog/DialogBubbleUIController.h"

namespace Kalvo::View::DialogSystem {

Engine::Task<> PlayBubbleLineAsync(Engine::Ref<DialogBubbleUIController> bubble, Engine::GameObject& touchTarget,
                                   Engine::Task<> tapped, Engine::CancellationToken token);

}  // namespace Kalvo::View::DialogSystem
