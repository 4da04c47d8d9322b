#pragma once
// A time of day as hours, minutes and seconds: the cup countdown and the scene clocks show it.
#include <cmath>
#include <cstdio>
#include <string>

#include "game/persistence/DateTime.h"

namespace Kalvo::Utils {

struct TimeData {
    int hour = 0;
    int minute = 0;
    int second = 0;

    int ToSeconds() const { return hour * 3600 + minute * 60 + second; }
    // An hour of 24 or more loses one day.
    static TimeData FromSeconds(double s) {
        TimeData t;
        t.hour = static_cast<int>(std::floor(s / 3600));
        t.minute = static_cast<int>(std::floor((s - t.hour * 3600.0) / 60));
        t.second = static_cast<int>(std::floor(s - t.hour * 3600.0 - t.minute * 60.0));
        if (t.hour >= 24) t.hour -= 24;
        return t;
    }
    static TimeData FromDateTime(DateTime d) { return {d.Hour(), d.Minute(), d.Second()}; }
    static TimeData Now() { return FromDateTime(DateTime::Now()); }
    // "hh:mm:ss", each part at least two digits.
    std::string ToString() const {
        char text[40];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
        return text;
    }
    friend bool operator==(const TimeData&, const TimeData&) = default;
};

}  // namespace Kalvo::Utils
