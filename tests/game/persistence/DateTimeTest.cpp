/*
 * Checks that DateTime follows the engine's virtual clock, both from its own start and from a date
 * set by hand.
 */
#include "game/persistence/DateTime.h"

#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "tests/engine/loop/EngineTest.h"

namespace {

using Kalvo::Utils::DateTime;

class DateTimeTest : public EngineTesting::EngineTest {};

TEST_F(DateTimeTest, OnTheVirtualClockTheDateAdvancesExactlyWithTheFrames) {
    const DateTime start = DateTime::Now();
    EXPECT_EQ(DateTime::Now(), start);  // no frame, no time
    Frames(600);                        // ten seconds at 60 frames a second
    EXPECT_NEAR(DateTime::Now().SecondsSince(start), 10.0, 1e-6);

    const DateTime evening = DateTime::FromLocalUnix(1773187190);  // 23:59:50
    DateTime::SetNow(evening);
    EXPECT_EQ(DateTime::Now(), evening);
    // 1200 frames are 20 seconds, so 23:59:50 becomes 00:00:10: the date moves on by one day,
    // 86400 seconds, and the hour is 0.
    Frames(1200);
    EXPECT_EQ(DateTime::Now().Date().SecondsSince(evening.Date()), 86400);
    EXPECT_EQ(DateTime::Now().Hour(), 0);
}

}  // namespace
