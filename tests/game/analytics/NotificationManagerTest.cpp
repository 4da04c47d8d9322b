/*
 * Follows the daily reminder through scheduling, delivery and cancelling. IsEnabled is called as a
 * visit to the hub would call it, the notification service shows what is pending or delivered, and
 * the user profile holds the id that ties one visit to the next. Time moves only when a test
 * changes now.
 */
#include "game/analytics/NotificationManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/services/LocalNotificationService.h"
#include "game/localization/UILocalizationManager.h"
#include "tests/game/persistence/ProfileWorld.h"

using Engine::LocalNotificationService;
using Engine::NotificationStatus;
using Engine::WallClock;
using namespace std::chrono_literals;

namespace {

// The manager on a clock the test moves; the hub's activation is IsEnabled(stored setting).
class NotificationManagerTest : public KalvoTest::ProfileWorld {
protected:
    NotificationManagerTest() {
        loc->ChangeLang("en");
        // The manager member already exists when this body runs, so only later calls see the
        // test's clock. The lambda captures this, which is why the destructor has to replace it.
        Kalvo::Managers::NotificationManager::Now = [this] { return now; };
    }
    ~NotificationManagerTest() override {
        Kalvo::Managers::NotificationManager::Now = [] { return WallClock::now(); };
    }
    int StoredId() { return User().NotificationId(); }

    WallClock::time_point now = WallClock::time_point(std::chrono::seconds(1'800'000'000));
    // Declared before the manager, so the localization is built first and destroyed last.
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> loc = std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Kalvo::Managers::NotificationManager> manager =
        std::make_unique<Kalvo::Managers::NotificationManager>();
};

TEST_F(NotificationManagerTest, EachVisitToTheHubMovesTheOneReminderToADayLater) {
    EXPECT_TRUE(LocalNotificationService::Entries().empty()) << "nothing is scheduled before the setting applies";
    ASSERT_EQ(LocalNotificationService::Channels().size(), 1u);
    EXPECT_EQ(LocalNotificationService::Channels()[0].id, "channel_id");

    manager->IsEnabled(true);
    auto entries = LocalNotificationService::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, StoredId());
    EXPECT_EQ(entries[0].notification.title, "Your daily reward is ready");
    EXPECT_EQ(entries[0].notification.text, "Come back and collect your coins!");
    EXPECT_EQ(entries[0].notification.fireTime, now + 24h);

    now += 3h;
    manager->IsEnabled(true);
    entries = LocalNotificationService::Entries();
    ASSERT_EQ(entries.size(), 1u) << "the same reminder, not a second one";
    EXPECT_EQ(entries[0].id, StoredId());
    // Three hours later the fire time moves along with the visit, while the profile still names
    // the same entry.
    EXPECT_EQ(entries[0].notification.fireTime, now + 24h);
}

TEST_F(NotificationManagerTest, ADeliveredReminderIsRemovedAndTheNextVisitSchedulesAFreshOne) {
    manager->IsEnabled(true);
    const int first = StoredId();
    now += 25h;
    // 25 hours pass the 24 hour mark, so exactly one reminder is due.
    EXPECT_EQ(LocalNotificationService::DeliverDue(now), 1);
    EXPECT_EQ(LocalNotificationService::Status(first), NotificationStatus::Delivered);

    // After a delivery, the first visit only clears the old reminder and schedules nothing. It
    // takes the second visit to schedule one, under a new id.
    manager->IsEnabled(true);
    EXPECT_EQ(LocalNotificationService::Status(first), NotificationStatus::Unknown) << "taken off the shade";
    EXPECT_TRUE(LocalNotificationService::Entries().empty());

    manager->IsEnabled(true);
    ASSERT_EQ(LocalNotificationService::Entries().size(), 1u);
    EXPECT_NE(StoredId(), first);
    EXPECT_EQ(LocalNotificationService::Status(StoredId()), NotificationStatus::Scheduled);
}

TEST_F(NotificationManagerTest, SwitchingOffCancelsThePendingReminder) {
    manager->IsEnabled(true);
    const int id = StoredId();
    manager->IsEnabled(false);
    // A cancelled id is forgotten by the service, so its status is Unknown, the same as for a
    // delivered reminder that was taken away.
    EXPECT_EQ(LocalNotificationService::Status(id), NotificationStatus::Unknown);
    EXPECT_TRUE(LocalNotificationService::Entries().empty());
    manager->IsEnabled(false);  // still off: nothing comes back
    EXPECT_TRUE(LocalNotificationService::Entries().empty());
}

}  // namespace
