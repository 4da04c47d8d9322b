/*
 * Exercises a TimelinesController over three child timelines built from identical sections. The
 * fixture makes the children before it adds the controller, and the tests then select, play, skip,
 * hide or destroy while reading each child's LoopController and director to see the effect.
 * Pending section waits are held across these actions to prove that they still complete. Frames
 * are advanced by hand, so nothing moves between two frame calls.
 */
#include "game/cinematics/TimelinesController.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/game/cinematics/CinematicsFixture.h"

using namespace Kalvo::Controller;
using CinematicsTesting::CinematicsTest;
using CinematicsTesting::Sec;

namespace {

const std::vector<Sec> kSections = {{"drive", 0.5, 2, false, false}, {"idle", 2, 3, true, false}};

class TimelinesControllerTest : public CinematicsTest {
protected:
    void SetUp() override {
        CinematicsTest::SetUp();
        root = &Engine::GameObject::Create("AnimRoot");
        root->SetTag("TimelineController");
        // The order matters: the first name is the timeline active by default, and the failure
        // text lists the names in this order.
        for (const char* name : {"Race", "Street", "Finale"}) MakeTimeline(kSections, &root->transform(), name);
        timelines = &root->AddComponent<TimelinesController>();
    }
    // The name has to be that of a child carrying a LoopController, because both lookups are
    // dereferenced directly.
    LoopController& Child(const char* name) {
        return *root->transform().Find(name)->gameObject().GetComponent<LoopController>();
    }
    Engine::GameObject* root = nullptr;
    TimelinesController* timelines = nullptr;
};

TEST_F(TimelinesControllerTest, TheFirstChildIsActiveUntilAnotherIsSelectedWhichStopsThePrevious) {
    EXPECT_EQ(timelines->Active(), &Child("Race"));
    timelines->Play("drive", false);
    EXPECT_TRUE(Child("Race").IsPlaying());
    timelines->SelectTimeline("Street");
    EXPECT_EQ(timelines->Active(), &Child("Street"));
    // Switching stops the old director outright, while a section that plays to its end, as below,
    // leaves its director paused.
    EXPECT_EQ(Child("Race").Director()->state(), Engine::PlayState::Stopped);
    auto wait = timelines->PlayAsync("drive", false, {});
    RunUntilDone(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(Child("Street").Director()->state(), Engine::PlayState::Paused);
}

TEST_F(TimelinesControllerTest, AnUnknownIdFailsNamingTheTimelinesAndTheSceneAfterStoppingTheActiveOne) {
    EXPECT_EQ(timelines->GetTimelineName(), "Race | Street | Finale");
    timelines->Play("drive", false);
    try {
        timelines->SelectTimeline("Harbour");
        // Records the failure without leaving the test, so the state check after the catch still
        // runs.
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "found not timeline with id 'Harbour'. Avalable timelines are: 'Race | Street | Finale'. "
                     "Scene: 'CinematicScene'");
    }
    // The active timeline is stopped even though the requested one doesn't exist, so a failed
    // selection leaves nothing playing.
    EXPECT_EQ(Child("Race").Director()->state(), Engine::PlayState::Stopped);
}

TEST_F(TimelinesControllerTest, DuplicateTimelineNamesAreASetUpFault) {
    // The requested name, "Race", is itself unique; the clash between the two "Street" children is
    // enough to make any first lookup fail.
    MakeTimeline(kSections, &root->transform(), "Street");
    EXPECT_THROW(timelines->SelectTimeline("Race"), Engine::ArgumentError);
}

TEST_F(TimelinesControllerTest, SkippingWithNothingPlayingOnlyLogs) {
    Engine::ScopedLogCapture log;
    timelines->SkipToEnd();
    EXPECT_TRUE(log.Contains("No active timeline section playing (fix button accessibility)"));

    auto wait = timelines->PlayAsync("drive", false, {});
    // Lets the section get under way, so the skip has something to act on.
    Frames(3);
    timelines->SkipToEnd();
    Frames(14);  // 0.2 s at 60 frames a second, and a frame to spare
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // Paused after the section: skipping again only logs.
    Engine::ScopedLogCapture again;
    const double t = Child("Race").CurrentTime();
    timelines->SkipToEnd();
    EXPECT_TRUE(again.Contains("No active timeline section playing"));
    EXPECT_EQ(Child("Race").CurrentTime(), t);
}

TEST_F(TimelinesControllerTest, TheTimeIsRestoredAfterTheSceneIsHiddenAndShownAgain) {
    timelines->SelectTimeline("Finale");
    auto wait = timelines->PlayAsync("idle", false, {});
    // Moves the time off zero, because a timeline at zero would not be restored.
    Frames(20);
    const double t = Child("Finale").CurrentTime();
    root->SetActive(false);
    EXPECT_FALSE(Child("Finale").Director()->hasGraph());
    Engine::ScopedLogCapture log;
    root->SetActive(true);
    EXPECT_TRUE(log.Contains("Restoring timeline at "));
    // Exact equality holds because no frame has run since the scene was shown again.
    EXPECT_EQ(Child("Finale").CurrentTime(), t);
    EXPECT_TRUE(Child("Finale").IsPlaying());
    // The rebuilt mixer finds the section again by searching, and the pending wait still ends.
    Frames(2);
    EXPECT_EQ(Child("Finale").PlayingName(), "idle");
    RunUntilDone(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(TimelinesControllerTest, NothingIsRestoredWithoutAPlayedSectionOrAtTimeZero) {
    timelines->SelectTimeline("Street");
    root->SetActive(false);
    Engine::ScopedLogCapture log;
    root->SetActive(true);
    EXPECT_FALSE(log.Contains("Restoring timeline"));
    EXPECT_FALSE(Child("Street").IsPlaying());

    // A section requested but the time still at 0 (a stopped player) is not restored either.
    timelines->Play("drive", false);
    Child("Street").Pause();
    root->SetActive(false);
    root->SetActive(true);
    // The same capture has been open since before the first re-show, so this covers both cases.
    EXPECT_FALSE(log.Contains("Restoring timeline"));
}

TEST_F(TimelinesControllerTest, TearingTheSceneDownIsQuiet) {
    timelines->Play("drive", false);
    // Playback is running when the root goes, so the teardown meets a live section rather than an
    // idle one.
    Frames(2);
    Engine::ScopedLogCapture log;
    Engine::Destroy(*root);
    Frames(1);
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, Engine::LogLevel::Assert) << l.text;
}

}  // namespace
