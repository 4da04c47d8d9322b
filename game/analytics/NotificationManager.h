#pragma once
// Keeps the one daily-reward reminder pending: 24 hours after the last reschedule (the player's
// last visit to the hub), or none while notifications are switched off. The platform's id of the
// reminder lives in the user profile, so the same notification is moved rather than duplicated.
#include <functional>
#include <string>

#include "engine/services/LocalNotificationService.h"
#include "game/core/Manager.h"

namespace Kalvo::Managers {

class NotificationManager final : public Manager {
public:
    static constexpr const char* _channelId = "channel_id";

    // Registers the channel, shows what fell due while the game was closed, and reschedules
    // once, still disabled.
    NotificationManager();

    bool IsEnabled() const { return _isEnabled; }
    // Stores the flag, then reschedules.
    void IsEnabled(bool value);

    void RescheduleNotifications();
    void InitNotifications();
    // Schedules the notification on the channel and keeps its id in the user profile.
    void SendNotification(const std::string& title, const std::string& text, Engine::WallClock::time_point fireTime);

    // The wall clock, replaceable by tests.
    static inline std::function<Engine::WallClock::time_point()> Now = [] { return Engine::WallClock::now(); };

private:
    Engine::LocalNotification Reminder() const;
    int StoredId() const;

    bool _isEnabled = false;
    bool _isInited = false;
};

}  // namespace Kalvo::Managers
