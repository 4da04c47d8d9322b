/*
 * Plays a five-section story through the loop controller and checks three things against each
 * other: the section reported as playing, the director's time and state, and the journal of events
 * from the mixer. Sections are entered by a direct play, by scheduling, by running on or by a
 * seek, and these differ in which events they raise. Further tests cover how waits end, how the
 * mixer is rebuilt after a stop, and timelines that need a setup other than the story.
 */
#include "game/cinematics/LoopController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/JsonReader.h"
#include "game/cinematics/LoopClipAsset.h"
#include "game/cinematics/LoopTrackAsset.h"
#include "tests/game/cinematics/CinematicsFixture.h"

using namespace Kalvo;
using namespace Kalvo::Controller;
using Playables::LoopTrackMixer;
using CinematicsTesting::CinematicsTest;
using CinematicsTesting::Sec;

namespace {

// intro [0,1) pauses; a gap; loopA [1.5,2.5) loops; B [2.5,3.5) pauses; C [3.5,4) runs on into D [4,5).
const std::vector<Sec> kStory = {
    {"intro", 0, 1, false, false}, {"loopA", 1.5, 2.5, true, false}, {"B", 2.5, 3.5, false, false},
    {"C", 3.5, 4, false, true},    {"D", 4, 5, false, false},
};

class LoopControllerTest : public CinematicsTest {
protected:
    void SetUp() override {
        CinematicsTest::SetUp();
        loop = &MakeTimeline(kStory, nullptr, "Story");
        // Only this mixer is watched. One rebuilt after a stop is a new object, and its events
        // would not reach this journal.
        journal = Watch(*loop->Mixer());
    }
    // Section events as "start X" / "end X", in order.
    std::shared_ptr<std::vector<std::string>> Watch(LoopTrackMixer& mixer) {
        // Shared with both listeners, which keep the list alive after Watch has returned.
        auto lines = std::make_shared<std::vector<std::string>>();
        connections.push_back(mixer.OnSectionStart.Connect([lines](const LoopTrackMixer::Section& s) {
            lines->push_back("start " + s.name);
        }));
        connections.push_back(mixer.OnSectionEnd.Connect([lines](const LoopTrackMixer::Section& s) {
            lines->push_back("end " + s.name);
        }));
        return lines;
    }
    Engine::PlayableDirector& director() { return *loop->Director(); }

    LoopController* loop = nullptr;
    std::shared_ptr<std::vector<std::string>> journal;
    std::vector<Engine::Connection> connections;
};

using EndLines = std::vector<std::string>;

TEST_F(LoopControllerTest, ALoopAwaitedEndsAfterOnePassAndKeepsLooping) {
    auto wait = loop->PlayAsync("loopA", false, {});
    EXPECT_EQ(loop->PlayingName(), "loopA");
    EXPECT_TRUE(loop->IsPlaying());
    RunUntilDone(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // One pass of 1 s and the wrap frame.
    EXPECT_NEAR(Engine::Time::timeAsDouble(), 1.0, 3.0 / 60);
    // Entering by Play raises no start event, so the journal holds only the end of the first pass.
    EXPECT_EQ(*journal, (EndLines{"end loopA"}));
    // The wait ended at about 1 s. Another 150 frames are 2.5 s, which hold two more passes,
    // ending near 2 s and 3 s, so three ends in all.
    Frames(150);
    EXPECT_EQ(loop->PlayingName(), "loopA");
    EXPECT_GE(director().time(), 1.5);
    EXPECT_LT(director().time(), 2.5);
    EXPECT_EQ(*journal, (EndLines{"end loopA", "end loopA", "end loopA"}));
}

TEST_F(LoopControllerTest, AScheduledSectionTakesOverAtTheEndOfTheLoopWithoutAnEndEvent) {
    loop->Play("loopA", false);
    Frames(30);
    // With true, Play only queues B: the loop stays active until its pass is over.
    loop->Play("B", true);
    EXPECT_EQ(loop->PlayingName(), "loopA");
    auto wait = loop->WaitTillEndsAsync("B", {});
    // Half of the 1 s pass is gone after 30 frames, so 30 remain, and two more leave room for the
    // switch.
    Frames(32);  // the rest of the pass
    EXPECT_EQ(loop->PlayingName(), "B");
    // The handover raises neither an end for the loop nor a start for B.
    EXPECT_EQ(*journal, EndLines{});
    RunUntilDone(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(*journal, (EndLines{"end B", "start C"}));
    // B pauses the player just past its end; C, which holds that time, is active but still.
    EXPECT_EQ(director().state(), Engine::PlayState::Paused);
    EXPECT_EQ(loop->PlayingName(), "C");
    const double t = director().time();
    EXPECT_GE(t, 3.5);
    EXPECT_LT(t, 3.5 + 2.0 / 60);
    Frames(20);
    // Compared exactly, since a paused player must not drift at all.
    EXPECT_EQ(director().time(), t);
}

TEST_F(LoopControllerTest, SchedulingWithNoActiveSectionJumpsAtOnce) {
    // Intro ends at 1 and loopA begins at 1.5, so a player that stops a frame or two late still
    // lands in the gap.
    auto intro = loop->PlayAsync("intro", false, {});
    RunUntilDone(intro);
    // Paused in the gap after intro: nothing is active.
    EXPECT_EQ(director().state(), Engine::PlayState::Paused);
    EXPECT_EQ(loop->PlayingName(), "");
    // There is no running section whose end could be awaited, so the request acts like a direct
    // play. No frame runs before the checks: the jump to 2.5 and the restart of the paused player
    // happen inside this call.
    loop->Play("B", true);
    EXPECT_EQ(loop->PlayingName(), "B");
    EXPECT_EQ(director().time(), 2.5);
    EXPECT_EQ(director().state(), Engine::PlayState::Playing);
}

TEST_F(LoopControllerTest, ASectionThatContinuesRunsIntoTheNextWithAStartEvent) {
    auto wait = loop->PlayAsync("C", false, {});
    RunUntilDone(wait);
    // D is reached by running on, not by Play, and so gets a start event.
    EXPECT_EQ(*journal, (EndLines{"end C", "start D"}));
    EXPECT_EQ(director().state(), Engine::PlayState::Playing);
    // D lasts 1 s, or 60 frames, so 70 carry the player past its end at 5, where it pauses because
    // D doesn't continue.
    Frames(70);
    EXPECT_EQ(*journal, (EndLines{"end C", "start D", "end D"}));
    EXPECT_EQ(director().state(), Engine::PlayState::Paused);
}

TEST_F(LoopControllerTest, ASeekOutOfALoopEndsItWithoutAWrap) {
    loop->Play("loopA", false);
    Frames(10);
    // 4.2 lies in D, which spans 4 to 5. The loop must accept the jump and not pull the time back
    // to 1.5.
    director().SetTime(4.2);
    Frames(1);
    EXPECT_EQ(*journal, (EndLines{"end loopA", "start D"}));
    EXPECT_EQ(loop->PlayingName(), "D");
    EXPECT_EQ(director().state(), Engine::PlayState::Playing);
}

TEST_F(LoopControllerTest, SkippingToTheEndCompletesTheWaitWithinAFifthOfASecond) {
    auto wait = loop->PlayAsync("B", false, {});
    Frames(5);
    loop->JumpToEnd();
    // The jump stops 0.2 s short of the section's end, 3.5 - 0.2 = 3.3, so the normal end logic
    // still runs and completes the wait.
    EXPECT_NEAR(director().time(), 3.3, 1e-9);
    const double start = Engine::Time::timeAsDouble();
    RunUntilDone(wait);
    // 0.2 s is 12 frames; three more are allowed for the end to be noticed and the task to finish.
    EXPECT_LE(Engine::Time::timeAsDouble() - start, 0.2 + 3.0 / 60);
    EXPECT_EQ(*journal, (EndLines{"end B", "start C"}));
}

TEST_F(LoopControllerTest, BadSectionNamesFailWithTheirErrors) {
    try {
        loop->Play("nowhere", false);
        // Reached only if Play returns without throwing.
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "section 'nowhere' not found");
    }
    try {
        loop->Play("", true);
        ADD_FAILURE();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("section name is null or empty"), std::string::npos);
    }
    LoopTrackMixer& m = *loop->Mixer();
    EXPECT_FALSE(m.SectionExists("nowhere"));
    // With false, an unknown name gives -1, whereas GetSectionInfo below throws for it.
    EXPECT_EQ(m.GetSectionIndex("nowhere", false), -1);
    // Indexes start at 0 and follow the order of the list: intro, loopA, B.
    EXPECT_EQ(m.GetSectionIndex("B", false), 2);
    EXPECT_EQ(m.GetSectionInfo("C").etime, 4.0);
    EXPECT_THROW(m.GetSectionInfo("nowhere"), Engine::InvalidOperationError);
}

TEST_F(LoopControllerTest, CancellingAWaitFailsItButTheSectionPlaysOn) {
    Engine::CancellationTokenSource cts;
    // Cancelled before the call, so the wait starts with a token that has already fired.
    cts.Cancel();
    auto early = loop->PlayAsync("loopA", false, cts.Token());
    Frames(1);
    EXPECT_TRUE(early.IsCanceled());

    Engine::CancellationTokenSource later;
    auto wait = loop->PlayAsync("loopA", false, later.Token());
    Frames(10);
    later.Cancel();
    Frames(1);
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_EQ(loop->PlayingName(), "loopA");
    // Together with the frames before, that is 111, or 1.85 s, so the 1 s loop has wrapped since
    // the play began and goes on without a waiter.
    Frames(100);
    EXPECT_EQ(loop->PlayingName(), "loopA");
    // A new wait after the cancelled one works.
    auto again = loop->WaitTillEndsAsync("loopA", {});
    RunUntilDone(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LoopControllerTest, ASecondWaitTakesOverAndTheFirstEndsAsCanceled) {
    loop->Play("loopA", false);
    auto first = loop->WaitTillEndsAsync("loopA", {});
    // The controller serves one wait at a time. A new one displaces the old even when it names
    // another section.
    auto second = loop->WaitTillEndsAsync("B", {});
    Frames(1);
    EXPECT_TRUE(first.IsCanceled());
    // B has not been played yet, so the wait stays open until the Play below.
    EXPECT_FALSE(second.IsCompleted());
    loop->Play("B", false);
    RunUntilDone(second);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

TEST_F(LoopControllerTest, AStopDiscardsTheMixerAndTheNextUseRebuildsItAtTimeZero) {
    loop->Play("B", false);
    Frames(5);
    // Despite its name, this leaves the director stopped, not paused, and no section is active
    // afterwards.
    loop->Pause();
    EXPECT_EQ(director().state(), Engine::PlayState::Stopped);
    EXPECT_EQ(loop->PlayingName(), "");
    // Set up before the rebuild, so the message naming the object is caught.
    Engine::ScopedLogCapture log;
    // Asking for the mixer is enough to build it anew. The time, which had moved on from 2.5, is
    // back at 0.
    LoopTrackMixer* rebuilt = loop->Mixer();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(log.Contains("Story"));
    EXPECT_EQ(director().time(), 0);
    // The evaluation at time 0 finds the first section by the ordinary search.
    EXPECT_EQ(rebuilt->PlayingSectionName(), "intro");
}

TEST_F(LoopControllerTest, APendingWaitEndsWhenTheControllerIsDestroyed) {
    auto wait = loop->PlayAsync("B", false, {});
    Frames(2);
    Engine::Destroy(loop->gameObject());
    // Gives the destruction and the waiting task frames in which to finish.
    Frames(2);
    EXPECT_TRUE(wait.IsCompleted());
    // The wait must not hang, nor pass for a section that played to its end.
    EXPECT_FALSE(wait.IsCompletedSuccessfully());
}

TEST_F(CinematicsTest, OverlappingSectionsResolveToTheFirstRegistered) {
    LoopController& c = MakeTimeline({{"X", 0, 2, false, false}, {"Y", 1, 3, false, false}}, nullptr, "Overlap");
    c.Pause();
    // 1.5 lies in both X, from 0 to 2, and Y, from 1 to 3. No Play has chosen one, so the order in
    // the list decides.
    c.SetTime(1.5);
    Frames(1);
    EXPECT_EQ(c.PlayingName(), "X");
}

TEST_F(CinematicsTest, APlayerWithALoopTrackButNoControllerGetsOne) {
    // Built by hand because MakeTimeline would add the controller whose absence is the point here.
    Engine::GameObject& go = Engine::GameObject::Create("Bare");
    auto& d = go.AddComponent<Engine::PlayableDirector>();
    d.playOnAwake = false;
    d.SetTimeline(CinematicsTesting::Timeline({{"only", 0, 1, false, false}}));
    Engine::ScopedLogCapture log;
    // The evaluation alone makes the mixer look for a controller and add one, with no frame run
    // and no Play.
    d.Evaluate();
    EXPECT_TRUE(log.Contains("LoopTrackMixer auto add component LoopController to playable director (ping)"));
    LoopController* c = go.GetComponent<LoopController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->PlayingName(), "only");
}

TEST_F(CinematicsTest, ALoopClipReadsItsFlagsFromData) {
    Engine::TimelineAsset t;
    // Relies on the track type registered in SetUp, through which the clip's `data` becomes a
    // LoopClipAsset. Both flags are set to true, unlike any section in the story.
    Engine::FromJson(R"({"tracks": [ {"type": "LoopTrack", "clips": [
      {"displayName": "s", "start": 1, "duration": 2, "data": {"isLoop": true, "continuePlay": true}} ]} ]})",
                     t);
    const auto* data = t.tracks[0].clips[0].As<Playables::LoopClipAsset>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isLoop);
    EXPECT_TRUE(data->continuePlay);
}

}  // namespace
