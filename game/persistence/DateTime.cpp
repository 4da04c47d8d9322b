/*
 * Gives the current local time, either from the system clock or, when the main loop's clock is
 * virtual, from a stored origin plus the virtual seconds. Now creates that shared origin when
 * needed, SetNow replaces it and a reset hook clears it.
 */
#include "game/persistence/DateTime.h"

#include <chrono>
#include <optional>

#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"

namespace Kalvo::Utils {

namespace {

DateTime SystemNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - secs);
    return DateTime::FromUtc(static_cast<std::time_t>(secs.count()), nanos.count());
}

// The wall time at second 0 of the virtual clock it was taken for.
struct VirtualOrigin {
    const Engine::Clock* clock = nullptr;
    DateTime at;
};

std::optional<VirtualOrigin>& Origin() {
    static std::optional<VirtualOrigin> origin;
    // A static initializer runs once, so repeated calls add only one hook.
    static const bool hooked [[maybe_unused]] = (Engine::AddResetHook([] { origin.reset(); }), true);
    return origin;
}

}  // namespace

DateTime DateTime::FromUtc(std::time_t utcSeconds, std::int64_t nanos) {
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    // With a zone offset of 7200 seconds, UTC second 1000 becomes local second 8200.
    return FromLocalUnix(static_cast<std::int64_t>(utcSeconds) + local.tm_gmtoff, nanos);
}

DateTime DateTime::Now() {
    const Engine::Clock& clock = Engine::MainLoop().clock();
    if (!clock.isVirtual()) return SystemNow();
    auto& origin = Origin();
    // A different clock makes the old origin meaningless. Subtracting the seconds already elapsed
    // makes this first result match the system time.
    if (!origin || origin->clock != &clock) origin = VirtualOrigin{&clock, SystemNow().AddSeconds(-clock.Now())};
    return origin->at.AddSeconds(clock.Now());
}

void DateTime::SetNow(DateTime now) {
    const Engine::Clock& clock = Engine::MainLoop().clock();
    // At virtual second 30, setting 12:00:00 stores 11:59:30. With a real clock the call does
    // nothing.
    if (clock.isVirtual()) Origin() = VirtualOrigin{&clock, now.AddSeconds(-clock.Now())};
}

}  // namespace Kalvo::Utils
