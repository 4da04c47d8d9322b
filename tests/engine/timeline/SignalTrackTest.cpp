/*
 * Checks which signals reach a SignalReceiver as a director plays, jumps and loops over a track of
 * markers. The fixture puts receiver and director on the same object and collects each signal it
 * receives in order, so a test compares the whole list after every move. The last test leaves the
 * receiver out and looks for the logged message instead.
 */
#include "engine/timeline/SignalTrack.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

using Lines = std::vector<std::string>;

// Markers "a" at 0.5 s, "b" at 1 s and "c" (sent once) at 1.5 s on a 2 s timeline.
class SignalTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& go = GameObject::Create("Cinematic");
        auto& receiver = go.AddComponent<SignalReceiver>();
        connection = receiver.received.Connect([this](const std::string& s) { got.push_back(s); });
        director = &go.AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->SetTimeline(Markers());
    }
    static std::shared_ptr<TimelineAsset> Markers() {
        auto t = std::make_shared<TimelineAsset>();
        t->duration = 2;
        TrackAsset& track = t->tracks.emplace_back();
        track.type = "Signal";
        track.name = "cues";
        for (const auto& [at, name] : {std::pair{0.5, "a"}, {1.0, "b"}, {1.5, "c"}}) {
            TimelineClip& c = track.clips.emplace_back();
            c.start = at;
            auto data = std::make_shared<SignalClipData>();
            data->signal = name;
            // The name is a const char* here, so it is wrapped in a string to compare the text and
            // not the pointers.
            data->emitOnce = std::string(name) == "c";
            c.data = data;
        }
        return t;
    }
    void PlayTo(double t) {
        MainLoop().RunUntil([&] { return director->time() >= t; }, 1000);
    }
    PlayableDirector* director = nullptr;
    Connection connection;
    Lines got;
};

TEST_F(SignalTrackTest, MarkersAreSentWhenPlayedAcrossOrLandedOnButNotWhenJumpedOver) {
    director->Play();
    PlayTo(1.2);
    EXPECT_EQ(got, (Lines{"a", "b"}));
    director->SetTime(1.9);  // over "c"
    Frames(1);
    EXPECT_EQ(got, (Lines{"a", "b"}));
    director->SetTime(1.5);  // onto "c"
    Frames(1);
    EXPECT_EQ(got, (Lines{"a", "b", "c"}));
    // A jump back alone sends nothing. Playing on to 1.8 s then crosses all three markers again,
    // and only the one with emitOnce stays silent.
    director->SetTime(0.2);
    Frames(1);
    PlayTo(1.8);
    EXPECT_EQ(got, (Lines{"a", "b", "c", "a", "b"}));  // "c" only once
}

TEST_F(SignalTrackTest, ALoopingPlayerSendsTheMarkersItWrapsPast) {
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->SetTime(1.3);
    director->Play();
    Frames(1);
    // Starting at 1.3 s, the director passes "c" at 1.5, wraps at 2 and passes "a" at 0.5. The
    // upper bound is needed because 1.3 already satisfies time >= 0.6, and it ends the run before
    // "b" at 1 s.
    MainLoop().RunUntil([&] { return director->time() < 1 && director->time() >= 0.6; }, 1000);
    EXPECT_EQ(got, (Lines{"c", "a"}));
}

TEST_F(SignalTrackTest, ATrackWithoutAReceiverIsReported) {
    GameObject& bare = GameObject::Create("Bare");
    auto& d = bare.AddComponent<PlayableDirector>();
    d.playOnAwake = false;
    d.SetTimeline(Markers());
    // Must exist before Evaluate, which builds the graph and logs the message without any call to
    // Play.
    ScopedLogCapture log;
    d.Evaluate();
    EXPECT_TRUE(log.Contains("signal track 'cues' has no SignalReceiver"));
}

}  // namespace
