#include "game/persistence/DateTime.h"

#include <chrono>

namespace Kalvo::Utils {

DateTime DateTime::FromUtc(std::time_t utcSeconds, std::int64_t nanos) {
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    return FromLocalUnix(static_cast<std::int64_t>(utcSeconds) + local.tm_gmtoff, nanos);
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - secs);
    return FromUtc(static_cast<std::time_t>(secs.count()), nanos.count());
}

}  // namespace Kalvo::Utils
