/*
 * Looks up the audio manager and its UI channel on each call, and skips the sound if either is
 * missing.
 */
#include "game/ui/UISounds.h"

#include "game/audio/AudioManager.h"
#include "game/core/Manager.h"

namespace Kalvo::View::UISounds {

void Play(const std::string& id) {
    if (auto* audio = Managers::Manager::Audio())
        if (auto* ui = audio->UI()) ui->Play(id, 0, 0);
}

}  // namespace Kalvo::View::UISounds
