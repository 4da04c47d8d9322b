/*
 * Keeps the reading settings in the device preferences and passes them to what follows them. Load
 * and Save translate between the struct and integer preferences, while Reading::Apply makes a set
 * current and pushes text scale and reduced motion into the engine. Apply does not save and Load
 * does not apply, so a caller joins the steps.
 */
#include "game/dialog/ReadingSettings.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/loop/Reset.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"

namespace Kalvo::View::DialogSystem {

namespace {
// These strings name the stored values; changing one makes a player's saved choice read as the
// default.
constexpr const char* kTextSpeed = "STG_READ_TEXT_SPEED";
constexpr const char* kAuto = "STG_READ_AUTO";
constexpr const char* kSkipUnread = "STG_READ_SKIP_UNREAD";
constexpr const char* kTimedChoices = "STG_READ_TIMED_CHOICES";
constexpr const char* kEasyGestures = "STG_READ_EASY_GESTURES";
constexpr const char* kHighContrast = "STG_READ_HIGH_CONTRAST";
constexpr const char* kReducedMotion = "STG_READ_REDUCED_MOTION";
constexpr const char* kTextSize = "STG_READ_TEXT_SIZE";
}  // namespace

ReadingSettings ReadingSettings::Load() {
    ReadingSettings s;
    // The fallback is 40, not the struct's own 0, so a new player sees letters appear. The clamp
    // turns a stored 5000 into 1000 and -3 into 0.
    s.textSpeed = std::clamp(Engine::Prefs::GetInt(kTextSpeed, kPlayerTextSpeed), 0, kMaxTextSpeed);
    s.autoAdvance = Engine::Prefs::GetInt(kAuto, 0) == 1;
    s.skipUnread = Engine::Prefs::GetInt(kSkipUnread, 0) == 1;
    s.easyGestures = Engine::Prefs::GetInt(kEasyGestures, 0) == 1;
    s.highContrast = Engine::Prefs::GetInt(kHighContrast, 0) == 1;
    s.reducedMotion = Engine::Prefs::GetInt(kReducedMotion, 0) == 1;
    const int timed = Engine::Prefs::GetInt(kTimedChoices, 0);
    // Only a number inside the enum is cast; a stored 7 leaves Normal. The bound names the last
    // enumerator, so it must move if one is added after it.
    if (timed >= 0 && timed <= static_cast<int>(TimedChoices::Off)) s.timedChoices = static_cast<TimedChoices>(timed);
    const int size = Engine::Prefs::GetInt(kTextSize, 0);
    if (size >= 0 && size <= static_cast<int>(TextSize::Largest)) s.textSize = static_cast<TextSize>(size);
    return s;
}

void ReadingSettings::Save() const {
    Engine::Prefs::SetInt(kTextSpeed, std::clamp(textSpeed, 0, kMaxTextSpeed));
    Engine::Prefs::SetInt(kAuto, autoAdvance ? 1 : 0);
    Engine::Prefs::SetInt(kSkipUnread, skipUnread ? 1 : 0);
    // The enumerator's position is what gets stored, so reordering the enum would change the
    // meaning of saved choices.
    Engine::Prefs::SetInt(kTimedChoices, static_cast<int>(timedChoices));
    Engine::Prefs::SetInt(kEasyGestures, easyGestures ? 1 : 0);
    Engine::Prefs::SetInt(kHighContrast, highContrast ? 1 : 0);
    Engine::Prefs::SetInt(kReducedMotion, reducedMotion ? 1 : 0);
    Engine::Prefs::SetInt(kTextSize, static_cast<int>(textSize));
}

float TextSizeScale(TextSize size) {
    switch (size) {
        case TextSize::Normal: return 1;
        case TextSize::Large: return 1.25f;
        case TextSize::Largest: return 1.5f;
    }
    return 1;
}

void Reading::Apply(const ReadingSettings& s) {
    settings = s;
    Engine::Text::SetSizeScale(TextSizeScale(s.textSize));
    Engine::Motion::SetReduced(s.reducedMotion);
}

// A 10 second countdown gives 10, 20 or 0 for Normal, Double and Off.
float Reading::ChoiceSeconds(float seconds) const {
    switch (settings.timedChoices) {
        case TimedChoices::Normal: return seconds;
        case TimedChoices::Double: return 2 * seconds;
        case TimedChoices::Off: return 0;
    }
    return seconds;
}

Reading& Reading::Now() {
    static Reading& now = []() -> Reading& {
        static Reading r;
        // Registered once, with the first call to Now. The reset assigns into the same object, so
        // references callers hold stay valid, and it clears skipping and held too. The assignment
        // bypasses Apply, so the engine's text scale and motion flag are set back by hand.
        Engine::AddResetHook([] {
            r = Reading{};
            Engine::Text::SetSizeScale(1);
            Engine::Motion::SetReduced(false);
        });
        return r;
    }();
    return now;
}

}  // namespace Kalvo::View::DialogSystem
