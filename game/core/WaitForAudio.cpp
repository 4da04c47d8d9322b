/*
 * Each poll fetches the source again, and a null one ends the wait.
 */
#include "game/core/WaitForAudio.h"

#include "engine/core/App.h"

namespace Kalvo {

bool WaitForAudio::KeepWaiting() {
    if (!Engine::App::isPlaying()) return false;
    Engine::AudioSource* source = _source.get();
    return source != nullptr && source->isPlaying();
}

}  // namespace Kalvo
