#pragma once
// One line in a bubble: shows it while the touch target is locked (taps during the entrance are
// swallowed), reveals its letters at the reading speed (a tap shows the rest and the next tap
// goes on), waits for the tap, then hides it locked again. Auto-advance or skipping may answer
// the wait in the player's place; Space taps (Enter presses the line's button as the keyboard
// presses any), A switches auto-advance and S skipping.
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/dialog/DialogBubbleUIController.h"
#include "game/dialog/ReadingSettings.h"
#include "game/dialog/TapWait.h"

namespace Kalvo::View::DialogSystem {

// How long auto-advance lets a line of this many letters stay.
float AutoAdvanceSeconds(int letters);
// Whether skipping passes a line now.
bool SkipsLine(const Reading& reading, bool readBefore);

// `readBefore`: the player saw this line in an earlier play.
Engine::Task<> PlayBubbleLineAsync(Engine::Ref<DialogBubbleUIController> bubble, Engine::GameObject& touchTarget,
                                   std::shared_ptr<TapWait> tap, bool readBefore, Engine::CancellationToken token);

}  // namespace Kalvo::View::DialogSystem
