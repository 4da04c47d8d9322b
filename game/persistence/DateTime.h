#pragma once
// A local wall-clock date-time as 100-nanosecond ticks since midnight, 1 January of year 1
// (Gregorian), the form every profile stores.
#include <compare>
#include <cstdint>
#include <ctime>

namespace Kalvo::Utils {

struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks of 1 January 1970, 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;

    // The local time. On a virtual clock it starts at the real time and advances with the frames,
    // so headless runs and tests see dates move exactly as their frames do.
    static DateTime Now();
    // Virtual clock only: Now() answers `now` at this frame and advances from there.
    static void SetNow(DateTime now);
    static constexpr DateTime FromTicks(std::int64_t t) { return DateTime{t}; }
    // A local time given as seconds since 1970 on the local clock (not UTC).
    static constexpr DateTime FromLocalUnix(std::int64_t seconds, std::int64_t nanos = 0) {
        return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond + nanos / 100};
    }
    // The local date-time of a UTC instant.
    static DateTime FromUtc(std::time_t utcSeconds, std::int64_t nanos = 0);

    // Midnight of the same day.
    DateTime Date() const { return DateTime{ticks - TimeOfDay()}; }
    int Hour() const { return static_cast<int>(TimeOfDay() / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>(TimeOfDay() / (60 * kTicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(TimeOfDay() / kTicksPerSecond % 60); }
    DateTime AddSeconds(double s) const { return DateTime{ticks + static_cast<std::int64_t>(s * kTicksPerSecond)}; }
    // (this − other) in seconds.
    double SecondsSince(DateTime other) const { return static_cast<double>(ticks - other.ticks) / kTicksPerSecond; }

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    std::int64_t TimeOfDay() const { return ((ticks % kTicksPerDay) + kTicksPerDay) % kTicksPerDay; }
};

}  // namespace Kalvo::Utils
