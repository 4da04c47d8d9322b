/*
 * Reads and writes the two switches directly in the engine preferences and passes each change on
 * to the matching manager when there is one.
 */
#include "game/core/ApplicationSettings.h"

#include "engine/prefs/Prefs.h"
#include "game/analytics/NotificationManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/Manager.h"

namespace Kalvo::Utils {
namespace {

bool ReadSwitch(const char* key) { return Engine::Prefs::GetInt(key, 1) == 1; }

void WriteSwitch(const char* key, bool value) {
    Engine::Prefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

bool ApplicationSettings::Audio::Enabled() { return ReadSwitch(Key); }

void ApplicationSettings::Audio::SetEnabled(bool value) {
    WriteSwitch(Key, value);
    // Without a manager the change is only stored, and Enabled() still returns it later.
    // Notifications below work the same way.
    if (auto* audio = Managers::Manager::Audio()) audio->SetSoundEnabled(value);
}

bool ApplicationSettings::Notifications::Enabled() { return ReadSwitch(Key); }

void ApplicationSettings::Notifications::SetEnabled(bool value) {
    WriteSwitch(Key, value);
    if (auto* notifications = Managers::Manager::Notifications()) notifications->IsEnabled(value);
}

}  // namespace Kalvo::Utils
