/*
 * Reads the stored notification id, asks the platform for its status, and then schedules, moves or
 * cancels the reminder according to that status and the enabled flag. Construction and each change
 * of the flag end in RescheduleNotifications, which is where the decision is made. The channel is
 * registered before anything is scheduled on it.
 */
#include "game/analytics/NotificationManager.h"

#include <chrono>

#include "game/core/CLog.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

namespace {
using Service = Engine::LocalNotificationService;

std::string Localized(const char* key) {
    auto* loc = Manager::UILocalization();
    // Without a localization manager the key itself becomes the text.
    return loc ? loc->GetString(std::string_view(key)) : key;
}
}  // namespace

NotificationManager::NotificationManager() : Manager(this) {
    InitNotifications();
    _isInited = true;
    Service::DeliverDue(Now());
    // The flag is still false here, so a reminder that is still scheduled gets cancelled;
    // IsEnabled(true) has to follow for one to be pending.
    RescheduleNotifications();
}

void NotificationManager::IsEnabled(bool value) {
    _isEnabled = value;
    RescheduleNotifications();
}

void NotificationManager::InitNotifications() {
    Service::RegisterChannel({_channelId, "default channel", "generic notification", 3});
}

int NotificationManager::StoredId() const {
    auto* profile = Manager::Profile();
    return profile ? profile->User().NotificationId() : 0;
}

// The fire time is counted from the moment of the call: a reschedule on Tuesday at 09:00 yields
// Wednesday at 09:00, whatever was planned before.
Engine::LocalNotification NotificationManager::Reminder() const {
    return {Localized("DAILYREWARD_NOTIFICATION_TITLE"), Localized("DAILYREWARD_NOTIFICATION"), _channelId,
            Now() + std::chrono::hours(24)};
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           Engine::WallClock::time_point fireTime) {
    const int id = Service::Schedule({title, text, _channelId, fireTime});
    // Later reschedules find the notification through this id, so the new one must replace the
    // old.
    if (auto* profile = Manager::Profile()) profile->User().NotificationId(id);
}

void NotificationManager::RescheduleNotifications() {
    if (!_isInited) {
        InitNotifications();
        _isInited = true;
    }
    const int id = StoredId();
    const auto status = Service::Status(id);
    CLog::Info(std::string("NotificationStatus: ") + Engine::ToString(status));
    const auto reminder = Reminder();
    switch (status) {
        case Engine::NotificationStatus::Unknown:
            if (_isEnabled)
                SendNotification(reminder.title, reminder.text, reminder.fireTime);
            else
                Service::CancelDisplayed(id);
            break;
        case Engine::NotificationStatus::Scheduled:
            if (_isEnabled)
                Service::Update(id, reminder);
            else
                Service::CancelScheduled(id);
            break;
        case Engine::NotificationStatus::Delivered: Service::CancelDisplayed(id); break;
        case Engine::NotificationStatus::Unavailable: break;
    }
    // The id is read again because SendNotification may have just stored a new one.
    CLog::Info("Notification: " + std::to_string(StoredId()));
}

}  // namespace Kalvo::Managers
