#pragma once
// Local notifications on the desktop: channels and pending notifications are kept in
// "notifications.json" of the data folder; a notification whose time has come is shown with the
// desktop's notification tool (notify-send) when one is installed, and is then "delivered".
// Without the tool the schedule is kept all the same and its absence is logged once.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

using WallClock = std::chrono::system_clock;

// Unavailable: the schedule cannot be kept (the data folder is not writable).
enum class NotificationStatus { Unavailable = 0, Unknown = 1, Scheduled = 2, Delivered = 3 };

const char* ToString(NotificationStatus status);

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct LocalNotification {
    std::string title, text, channel;
    WallClock::time_point fireTime{};
};

class LocalNotificationService {
public:
    struct Entry {
        int id = 0;
        LocalNotification notification;
        bool delivered = false;
    };

    static void RegisterChannel(const NotificationChannel& channel);
    // The new notification's id (1, 2, ...); 0 when the schedule cannot be written.
    static int Schedule(const LocalNotification& notification);
    static NotificationStatus Status(int id);
    // Changes a scheduled notification; nothing for another status.
    static void Update(int id, const LocalNotification& notification);
    // Removes the notification when it is still scheduled / when it was delivered.
    static void CancelScheduled(int id);
    static void CancelDisplayed(int id);
    // Shows every scheduled notification due at `now` and marks it delivered; answers how many.
    static int DeliverDue(WallClock::time_point now = WallClock::now());

    // What the schedule holds, in id order.
    static std::vector<Entry> Entries();
    static std::vector<NotificationChannel> Channels();
    static std::filesystem::path File();
};

}  // namespace Engine
