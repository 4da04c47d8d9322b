/*
 * Keeps notification channels and scheduled notifications in one JSON file and shows the due ones
 * through a desktop tool. Nothing is cached: operations read the whole file afresh, and those that
 * change it write it whole again. An entry begins as scheduled, is marked delivered by DeliverDue
 * and then stays in the file until cancelled; Status, Update and the two cancel calls go by that
 * mark. No timer runs here, so notifications appear only when DeliverDue is called.
 */
#include "engine/services/LocalNotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/services/DesktopCommand.h"

namespace Engine {

namespace {

constexpr const char* kTool = "notify-send";

struct ScheduleFile {
    // Rises with each scheduled entry and is not lowered by a cancel, so ids are not reused while
    // the file lasts. Starting at 1 leaves 0 free as Schedule's sign of failure.
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotificationService::Entry> entries;
};

// Fractions of a second are dropped, so a time of 10.9 seconds is kept as 10 and can fall due
// slightly early.
long long Seconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A damaged schedule is read as an empty one: losing a reminder is better than never scheduling.
ScheduleFile Read() {
    ScheduleFile s;
    std::optional<std::string> text;
    try {
        text = TryReadFile(LocalNotificationService::File());
        // No file yet is the normal first start and gives an empty schedule without a warning.
        if (!text) return s;
        const auto j = nlohmann::json::parse(*text);
        // A missing key takes its default, but a value of the wrong type throws and discards the
        // whole schedule.
        s.nextId = j.value("nextId", 1);
        for (const auto& c : j.value("channels", nlohmann::json::array()))
            s.channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                  c.value("importance", 3)});
        for (const auto& n : j.value("notifications", nlohmann::json::array())) {
            LocalNotificationService::Entry e;
            e.id = n.value("id", 0);
            // An entry without a fire time gets 0, the clock's epoch, and is therefore due at the
            // next delivery.
            e.notification = {n.value("title", ""), n.value("text", ""), n.value("channel", ""),
                              WallClock::time_point(std::chrono::seconds(n.value("fireTime", 0LL)))};
            e.delivered = n.value("delivered", false);
            s.entries.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Warning, std::string("notification schedule unreadable, starting afresh: ") + e.what());
        // Returns a new object because `s` may already hold some of the entries; the ids start at
        // 1 again too.
        return {};
    }
    return s;
}

bool Write(const ScheduleFile& s) {
    nlohmann::json j = {{"nextId", s.nextId}, {"channels", nlohmann::json::array()},
                        {"notifications", nlohmann::json::array()}};
    for (const auto& c : s.channels)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const auto& e : s.entries)
        j["notifications"].push_back({{"id", e.id},
                                      {"title", e.notification.title},
                                      {"text", e.notification.text},
                                      {"channel", e.notification.channel},
                                      {"fireTime", Seconds(e.notification.fireTime)},
                                      {"delivered", e.delivered}});
    // The library writes object keys in sorted order and the indent is fixed, so equal schedules
    // give equal text and can be compared as strings below.
    const std::string text = j.dump(1) + "\n";
    // Every start registers the channel and reschedules the reminder: the same schedule stays as it lies.
    if (TryReadFile(LocalNotificationService::File()) == text) return true;
    try {
        std::filesystem::create_directories(LocalNotificationService::File().parent_path());
        AtomicFile::Write(LocalNotificationService::File(), text);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, std::string("cannot keep the notification schedule: ") + e.what());
        return false;
    }
    return true;
}

// The pointer leads into `s.entries`: it is valid only while that object lives and no entry is
// added or removed.
LocalNotificationService::Entry* Find(ScheduleFile& s, int id) {
    auto it = std::find_if(s.entries.begin(), s.entries.end(), [id](const auto& e) { return e.id == id; });
    return it == s.entries.end() ? nullptr : &*it;
}

// Creates the folder when it is missing, so merely asking for a status can do that; a folder that
// already exists is no error.
bool Writable() {
    std::error_code ec;
    const auto dir = LocalNotificationService::File().parent_path();
    std::filesystem::create_directories(dir, ec);
    return !ec && ::access(dir.c_str(), W_OK) == 0;
}

void Show(const LocalNotification& n) {
    // Shared by all calls, so the log gets this message once per run and not once per
    // notification.
    static bool toldMissing = false;
    // "--" ends the options: a title that starts with "-" stays a title.
    if (DesktopCommand::Start({kTool, "--app-name=Kalvo", "--", n.title, n.text})) return;
    if (toldMissing) return;
    toldMissing = true;
    Log::Write(LogLevel::Info, "notify-send is not installed: notifications stay in the schedule without being shown");
}

// The flag is part of the match: cancelling a scheduled entry leaves a delivered one alone, and
// the other way round.
void Remove(ScheduleFile& s, int id, bool delivered) {
    std::erase_if(s.entries, [&](const auto& e) { return e.id == id && e.delivered == delivered; });
}

}  // namespace

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "Unavailable";
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    return "Unknown";
}

std::filesystem::path LocalNotificationService::File() { return Paths::DataDir() / "notifications.json"; }

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto s = Read();
    // A known id is replaced in place and a new one is appended, so registering again neither
    // duplicates a channel nor changes the order.
    auto it = std::find_if(s.channels.begin(), s.channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != s.channels.end())
        *it = channel;
    else
        s.channels.push_back(channel);
    Write(s);
}

int LocalNotificationService::Schedule(const LocalNotification& notification) {
    auto s = Read();
    // With 7 stored as the next id, the entry gets 7 and the file keeps 8. If the write fails,
    // neither is kept and the caller gets 0.
    const int id = s.nextId++;
    s.entries.push_back({id, notification, false});
    return Write(s) ? id : 0;
}

NotificationStatus LocalNotificationService::Status(int id) {
    // Checked first, so even an entry that can be read is reported as Unavailable when the folder
    // cannot be written.
    if (!Writable()) return NotificationStatus::Unavailable;
    auto s = Read();
    const Entry* e = Find(s, id);
    if (!e) return NotificationStatus::Unknown;
    return e->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void LocalNotificationService::Update(int id, const LocalNotification& notification) {
    auto s = Read();
    Entry* e = Find(s, id);
    // An unknown or already delivered id is left as it is; changing a delivered entry would not
    // show it again.
    if (!e || e->delivered) return;
    e->notification = notification;
    Write(s);
}

void LocalNotificationService::CancelScheduled(int id) {
    auto s = Read();
    Remove(s, id, false);
    // Also called when nothing matched; Write then finds the text unchanged and normally leaves
    // the file alone.
    Write(s);
}

void LocalNotificationService::CancelDisplayed(int id) {
    auto s = Read();
    Remove(s, id, true);
    Write(s);
}

int LocalNotificationService::DeliverDue(WallClock::time_point now) {
    auto s = Read();
    int shown = 0;
    for (auto& e : s.entries) {
        // A fire time equal to `now` is due, and so is one that passed while the game was not
        // running.
        if (e.delivered || e.notification.fireTime > now) continue;
        Show(e.notification);
        // Marked whether or not the tool could be started, so a machine without it does not try
        // the same entry on every call. The returned count includes such entries.
        e.delivered = true;
        ++shown;
    }
    // One write covers the whole batch. The marks last only if it succeeds; otherwise the next
    // call finds the same entries still due.
    if (shown) Write(s);
    return shown;
}

// The list is a snapshot from the file, so changing it does not change the schedule.
std::vector<LocalNotificationService::Entry> LocalNotificationService::Entries() { return Read().entries; }

std::vector<NotificationChannel> LocalNotificationService::Channels() { return Read().channels; }

}  // namespace Engine
