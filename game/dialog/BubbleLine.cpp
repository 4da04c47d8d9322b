#include "game/dialog/BubbleLine.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/loop/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasGroupLock.h"

namespace Kalvo::View::DialogSystem {

namespace {

constexpr float kSkipSeconds = 0.05f;

// The reading keys of the window; true when one of them taps.
bool ReadKeys(Reading& reading) {
    if (reading.held) return false;
    if (Engine::Input::GetKeyDown('a')) reading.settings.autoAdvance = !reading.settings.autoAdvance;
    if (Engine::Input::GetKeyDown('s')) reading.skipping = !reading.skipping;
    // Enter presses the line's button through the keyboard focus.
    return Engine::Input::GetKeyDown(Engine::Keys::Space);
}

// A line that was only partly revealed when it went shows whole the next time its text is set.
struct RevealGuard {
    Engine::Ref<Engine::Text> text;
    ~RevealGuard() {
        if (text) text->SetVisibleCharacters(-1);
    }
};

// Answers the line's wait in the player's place while `waiting` holds: by auto-advance, by
// skipping, or by a key. Ends with the line.
Engine::Task<> PaceAsync(std::shared_ptr<TapWait> tap, std::shared_ptr<bool> waiting, int letters, bool readBefore,
                         Engine::CancellationToken token) {
    float from = Engine::Time::time();
    while (*waiting) {
        co_await Engine::NextFrame(token);
        if (!*waiting) break;
        Reading& reading = Reading::Now();
        if (reading.held) from = Engine::Time::time();  // the wait starts again after the panel
        const float onScreen = Engine::Time::time() - from;
        const bool tapped = ReadKeys(reading);
        if (tapped || (SkipsLine(reading, readBefore) && onScreen >= kSkipSeconds) ||
            (reading.settings.autoAdvance && onScreen >= AutoAdvanceSeconds(letters)))
            tap->Complete();
    }
}

}  // namespace

float AutoAdvanceSeconds(int letters) { return 1.0f + static_cast<float>(letters) / 25.0f; }

bool SkipsLine(const Reading& reading, bool readBefore) {
    return reading.skipping && (readBefore || reading.settings.skipUnread);
}

Engine::Task<> PlayBubbleLineAsync(Engine::Ref<DialogBubbleUIController> bubble, Engine::GameObject& touchTarget,
                                   std::shared_ptr<TapWait> tap, bool readBefore, Engine::CancellationToken token) {
    Engine::Task<> tapped = tap->Begin();
    CanvasGroupLock lock = CanvasGroupLock::Lock(touchTarget);
    RevealGuard reveal{Engine::Ref<Engine::Text>(bubble->Message())};
    const int letters = reveal.text ? reveal.text->characterCount() : 0;
    if (reveal.text && Reading::Now().LettersPerSecond() > 0 && !SkipsLine(Reading::Now(), readBefore))
        reveal.text->SetVisibleCharacters(0);
    co_await bubble->ShowAsync(token);
    lock.Unlock();

    // Letter by letter; the first tap (or skipping) shows the rest, and the line waits again.
    const float from = Engine::Time::time();
    while (reveal.text && reveal.text->visibleCharacters() >= 0) {
        Reading& reading = Reading::Now();
        const int speed = reading.LettersPerSecond();
        const bool keyTap = ReadKeys(reading);
        const int shown = static_cast<int>((Engine::Time::time() - from) * static_cast<float>(speed));
        if (keyTap || tapped.IsCompleted() || speed <= 0 || shown >= letters || SkipsLine(reading, readBefore)) {
            reveal.text->SetVisibleCharacters(-1);
            if (keyTap) tap->Complete();
            if (tapped.IsCompleted()) {
                co_await tapped;  // a cancelled wait ends the line here
                tapped = tap->Begin();
            }
            break;
        }
        reveal.text->SetVisibleCharacters(shown);
        co_await Engine::NextFrame(token);
    }

    auto waiting = std::make_shared<bool>(true);
    struct Stop {
        std::shared_ptr<bool> waiting;
        ~Stop() { *waiting = false; }
    } stop{waiting};
    Engine::FireAndForget(PaceAsync(tap, waiting, letters, readBefore, token), "line pacing");
    co_await tapped;
    lock.Lock();
    if (bubble) co_await bubble->HideAsync(token);
}

}  // namespace Kalvo::View::DialogSystem
