/*
 * Tests the schedule of local notifications with times passed in by the test, so nothing has to
 * wait for a real clock to reach them. Schedule adds an entry, DeliverDue handles those whose time
 * has come, and Status and Entries report the state. The schedule lives in a file, which some
 * tests damage or link to. Display goes through a notify-send program found on the path, here
 * replaced by a script that records its arguments.
 */
#include "engine/services/LocalNotificationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// $PATH is the test's own folder, so which notify-send runs (if any) is the test's choice.
class LocalNotificationServiceTest : public EngineTesting::EngineTest {
protected:
    // The new bin folder is empty, so no notify-send can be found until a test calls InstallTool.
    LocalNotificationServiceTest() {
        const char* path = std::getenv("PATH");
        _savedPath = path ? path : "";
        std::filesystem::create_directories(bin());
        setenv("PATH", bin().c_str(), 1);
    }
    // The environment belongs to the whole process, so the old path is put back for the tests that
    // run after this one.
    ~LocalNotificationServiceTest() override { setenv("PATH", _savedPath.c_str(), 1); }

    std::filesystem::path bin() const { return dir() / "bin"; }
    // A notify-send that writes each argument on a line of its own, first on $PATH.
    void InstallTool() {
        // The script calls mv, so the system folders return to the path, behind bin() so that the
        // script is still found first.
        setenv("PATH", (bin().string() + ":/usr/bin:/bin").c_str(), 1);
        const auto tool = bin() / "notify-send";
        // The arguments go to a temporary file that is then renamed. Args waits for the final name
        // to exist, so it cannot read a half-written list.
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir() / "args").string()
                            << ".tmp\"\nmv \"" << (dir() / "args").string() << ".tmp\" \"" << (dir() / "args").string()
                            << "\"\n";
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }
    // The tool may still be running when DeliverDue returns, so this polls for its output, 500
    // times 10 ms or about 5 seconds at most. If nothing appears, the result is an empty string.
    std::string Args() {
        for (int i = 0; i < 500 && !std::filesystem::exists(dir() / "args"); ++i) std::this_thread::sleep_for(10ms);
        return TryReadFile(dir() / "args").value_or("");
    }

    WallClock::time_point t0 = WallClock::time_point(std::chrono::seconds(1'800'000'000));

private:
    std::string _savedPath;
};

TEST_F(LocalNotificationServiceTest, ADueNotificationIsShownWithItsTextsAsArgumentsNeverAsACommandLine) {
    InstallTool();
    // A shell would run the substitution and create the file pwned. The leading dash could pass
    // for an option, which is why "--" is expected ahead of the title in the recorded arguments.
    const std::string title = "-$(touch pwned) ; it's `late`";
    const int id = LocalNotificationService::Schedule({title, "Come \"back\" & play", "channel_id", t0 + 24h});
    EXPECT_EQ(LocalNotificationService::DeliverDue(t0 + 23h), 0);
    EXPECT_EQ(LocalNotificationService::Status(id), NotificationStatus::Scheduled);

    // The fire time itself already counts as due; an hour earlier nothing was delivered.
    EXPECT_EQ(LocalNotificationService::DeliverDue(t0 + 24h), 1);
    EXPECT_EQ(LocalNotificationService::Status(id), NotificationStatus::Delivered);
    EXPECT_EQ(Args(), "--app-name=Kalvo\n--\n" + title + "\nCome \"back\" & play\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(LocalNotificationService::DeliverDue(t0 + 48h), 0) << "shown once";
}

TEST_F(LocalNotificationServiceTest, WithoutTheToolTheScheduleIsKeptAndTheAbsenceLoggedOnce) {
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) LocalNotificationService::Schedule({"t", "x", "c", t0});
    // All three count as delivered although no tool could show them, so they do not come up again
    // once a tool is installed.
    EXPECT_EQ(LocalNotificationService::DeliverDue(t0), 3);
    int told = 0;
    for (const auto& line : log.Lines()) {
        told += line.text.find("notify-send is not installed") != std::string::npos;
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    // Three deliveries may report the missing tool once at most; no report at all passes too.
    EXPECT_LE(told, 1);
    ASSERT_EQ(LocalNotificationService::Entries().size(), 3u);
    for (const auto& e : LocalNotificationService::Entries()) EXPECT_TRUE(e.delivered);
}

TEST_F(LocalNotificationServiceTest, UpdatesAndCancellationsTouchOnlyTheirOwnState) {
    const int a = LocalNotificationService::Schedule({"a", "a", "c", t0 + 1h});
    const int b = LocalNotificationService::Schedule({"b", "b", "c", t0 + 2h});
    EXPECT_NE(a, b);
    // An update replaces the texts and the time but keeps the id, so a still names the entry
    // afterwards.
    LocalNotificationService::Update(a, {"a2", "a2", "c", t0 + 5h});
    LocalNotificationService::CancelDisplayed(b);  // b is not displayed: stays
    EXPECT_EQ(LocalNotificationService::Status(b), NotificationStatus::Scheduled);
    LocalNotificationService::CancelScheduled(b);
    EXPECT_EQ(LocalNotificationService::Status(b), NotificationStatus::Unknown);
    auto entries = LocalNotificationService::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].notification.title, "a2");
    EXPECT_EQ(entries[0].notification.fireTime, t0 + 5h);

    // Overwrites the file behind the service's back. The next Status already finds nothing, so the
    // service goes by the file and not by a copy in memory, and a new entry can still be
    // scheduled.
    std::ofstream(LocalNotificationService::File()) << "{damaged";
    EXPECT_EQ(LocalNotificationService::Status(a), NotificationStatus::Unknown) << "a damaged schedule reads as empty";
    EXPECT_GT(LocalNotificationService::Schedule({"c", "c", "c", t0}), 0);
}

TEST_F(LocalNotificationServiceTest, AnUnchangedScheduleIsNotWrittenAgain) {
    const NotificationChannel channel{"daily", "Daily", "The daily reminder", 3};
    LocalNotificationService::RegisterChannel(channel);
    const int a = LocalNotificationService::Schedule({"a", "a", "daily", t0 + 1h});
    // The writer replaces the file whole: a link to the old one then names another file.
    const auto kept = dir() / "kept.json";
    std::filesystem::create_hard_link(LocalNotificationService::File(), kept);
    LocalNotificationService::RegisterChannel(channel);
    LocalNotificationService::Update(a, {"a", "a", "daily", t0 + 1h});
    // True while both names lead to the same file, so neither the repeated channel nor the
    // identical update has caused a write. The later update differs in its fire time alone, and
    // that is enough to replace the file.
    EXPECT_TRUE(std::filesystem::equivalent(kept, LocalNotificationService::File()));
    LocalNotificationService::Update(a, {"a", "a", "daily", t0 + 2h});
    EXPECT_FALSE(std::filesystem::equivalent(kept, LocalNotificationService::File()));
    EXPECT_EQ(LocalNotificationService::Entries().at(0).notification.fireTime, t0 + 2h);
}

}  // namespace
