/*
 * Runs a PlayableDirector over a timeline whose only track type writes each hook call into a
 * shared journal, then compares the journal and the director's state, time and graph with what is
 * expected. Registering the track type lets the director build a RecordingMixer when its graph is
 * made. The tests advance the main loop's virtual clock, or set the time and evaluate by hand. Two
 * further tests use an animation track and a timeline loaded from a resource file. The journal
 * outlives the single test, so the fixture empties it before and after each one.
 */
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/TrackTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

// A custom track that writes down every hook the player calls, and can act inside PrepareFrame.
struct Journal {
    std::vector<std::string> lines;
    // Called from inside PrepareFrame when set, which lets a test act on the director in the
    // middle of a frame.
    std::function<void(PlayableDirector&, const FrameInfo&)> onPrepare;
    GameObject* binding = nullptr;
};
// The one journal that mixers and tests share. The director creates the mixers itself, so a test
// has no other handle on them.
Journal& J() {
    static Journal j;
    return j;
}

class RecordingMixer final : public TrackMixer {
public:
    // The binding in the context is already the resolved object, so a test can compare it with the
    // child that the track names.
    explicit RecordingMixer(TrackContext& ctx) : _director(ctx.director) {
        J().binding = ctx.binding;
        J().lines.push_back("build " + ctx.track.name);
    }
    void PrepareFrame(const FrameInfo& info) override {
        std::ostringstream s;
        s << "prepare " << info.time << (info.seek ? " seek" : "");
        // The line is written before the hook runs, so a frame that the hook cuts short still
        // shows up in the journal.
        J().lines.push_back(s.str());
        if (J().onPrepare) J().onPrepare(_director, info);
    }
    void ProcessFrame(const FrameInfo&, std::span<const float> weights) override {
        std::ostringstream s;
        s << "process";
        for (float w : weights) s << " " << w;
        J().lines.push_back(s.str());
    }
    void OnClipStart(int clip) override { J().lines.push_back("start " + std::to_string(clip)); }
    void OnClipStop(int clip) override { J().lines.push_back("stop " + std::to_string(clip)); }
    void OnGraphDestroy() override { J().lines.push_back("destroy"); }

private:
    PlayableDirector& _director;
};

// Compares whole lines: "prepare 1.25" does not match "prepare 1.25 seek".
bool Has(const std::string& line) {
    return std::find(J().lines.begin(), J().lines.end(), line) != J().lines.end();
}

// Track "rec" bound to child "Target" with clips [0.5, 1.5) and [1, 2) (0.25 s ease in), 2 s long.
std::shared_ptr<TimelineAsset> RecordingTimeline() {
    auto t = std::make_shared<TimelineAsset>();
    // No duration is given, so the length follows from the last clip: 1 + 1 = 2 s. The clips
    // overlap from 1 s to 1.5 s.
    FromJson(R"({"name": "T", "tracks": [ {"type": "TestRecordingTrack", "name": "rec", "binding": "Target",
      "clips": [ {"displayName": "a", "start": 0.5, "duration": 1},
                 {"displayName": "b", "start": 1, "duration": 1, "easeIn": 0.25} ] } ]})",
             *t);
    return t;
}

class PlayableDirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The null first entry means that clips of this type have no data factory; the second one
        // makes the mixer when the graph is built.
        TrackTypes::Register("TestRecordingTrack",
                             {nullptr, [](TrackContext& ctx) { return std::make_unique<RecordingMixer>(ctx); }});
        // Drops lines and a hook left over from an earlier test.
        J() = {};
        host = &GameObject::Create("Director");
        target = &GameObject::Create("Target", &host->transform());
        director = &host->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->SetTimeline(RecordingTimeline());
    }
    void TearDown() override {
        // Clears the hook first, so none of the test's lambdas can run while the engine is torn
        // down.
        J() = {};
        EngineTest::TearDown();
    }
    // Plays until the player's time reaches `t` (the virtual clock steps 1/60 s).
    void PlayTo(double t) {
        // Also ends when the director leaves the Playing state, and the limit of 1000 keeps a
        // director that never arrives from hanging the test.
        MainLoop().RunUntil([&] { return director->time() >= t || director->state() != PlayState::Playing; }, 1000);
    }
    GameObject* host = nullptr;
    GameObject* target = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, PlaysOnGameTimeCallingTheHooksOfItsTracks) {
    int played = 0;
    auto c = director->played.Connect([&](PlayableDirector&) { ++played; });
    Frames(1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->hasGraph());

    director->Play();
    director->Play();  // already playing: no second event
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(Has("build rec"));
    EXPECT_EQ(J().binding, target);
    PlayTo(0.6);
    EXPECT_TRUE(Has("start 0"));
    EXPECT_FALSE(Has("start 1"));
    PlayTo(1.1);
    EXPECT_TRUE(Has("start 1"));
    // The second clip eases in over 0.25 s.
    const std::string& last = J().lines.back();
    // At about 1.1 s clip 0 has full weight and clip 1 is about 0.1 s into its 0.25 s ease, so the
    // line reads "process 1 " and a fraction. That prefix is ten characters long, hence
    // substr(10).
    ASSERT_EQ(last.rfind("process 1 ", 0), 0u) << last;
    const float w = std::stof(last.substr(10));
    EXPECT_GT(w, 0.f);
    EXPECT_LT(w, 1.f);
    PlayTo(1.6);
    EXPECT_TRUE(Has("stop 0"));
    // PlayTo stops on the first frame at or past its target, so the time may overshoot by up to
    // one step of 1/60 s.
    EXPECT_NEAR(director->time(), 1.6, 1.0 / 60 + 1e-9);
}

TEST_F(PlayableDirectorTest, PauseResumeAndStopWhichDiscardsTheGraph) {
    director->Play();
    PlayTo(0.75);
    int pausedEvents = 0;
    auto p = director->paused.Connect([&](PlayableDirector&) { ++pausedEvents; });
    director->Pause();
    director->Pause();
    EXPECT_EQ(pausedEvents, 1);
    EXPECT_EQ(director->state(), PlayState::Paused);
    const double paused = director->time();
    Frames(10);
    EXPECT_EQ(director->time(), paused);
    EXPECT_TRUE(director->hasGraph());

    director->Resume();
    Frames(3);
    EXPECT_GT(director->time(), paused);

    int stopped = 0;
    auto c = director->stopped.Connect([&](PlayableDirector&) { ++stopped; });
    // Emptied here so that the comparison below sees only what Stop causes. The time is still
    // below 1 s, so clip 0 is the only one running and gets its stop before the graph is
    // destroyed.
    J().lines.clear();
    director->Stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->hasGraph());
    EXPECT_EQ(director->time(), 0);
    EXPECT_EQ(J().lines, (std::vector<std::string>{"stop 0", "destroy"}));
    // Playing again builds a fresh graph.
    director->Play();
    EXPECT_TRUE(Has("build rec"));
}

TEST_F(PlayableDirectorTest, AMovedTimeIsEvaluatedAsASeekOnceAndManualModeOnlyMovesOnRequest) {
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    director->SetTime(1.25);
    director->Evaluate();  // builds the graph when missing
    director->Evaluate();
    // 1.25 s lies in both clips and exactly at the end of the second one's ease, so both weights
    // are 1. The second evaluation finds the time unmoved: it is no seek and starts no clip again.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"build rec", "prepare 1.25 seek", "start 0", "start 1",
                                                   "process 1 1", "prepare 1.25", "process 1 1"}));
    director->Play();
    Frames(5);
    EXPECT_EQ(director->time(), 1.25);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Five frames in manual mode added nothing to the seven lines above, although the state is
    // Playing.
    EXPECT_EQ(J().lines.size(), 7u);
}

TEST_F(PlayableDirectorTest, AtTheEndItHoldsLoopsOrStopsByItsWrapMode) {
    struct Case {
        DirectorWrapMode mode;
        PlayState state;
        bool graph;
    };
    for (const Case c : {Case{DirectorWrapMode::Hold, PlayState::Playing, true},
                         Case{DirectorWrapMode::Loop, PlayState::Playing, true},
                         Case{DirectorWrapMode::None, PlayState::Stopped, false}}) {
        // Ends the previous round. It has to come before SetTime, because Stop puts the time back
        // to 0.
        director->Stop();
        director->extrapolationMode = c.mode;
        director->SetTime(1.9);
        director->Play();
        // 12 frames are 0.2 s, enough to carry 1.9 s past the end at 2 s. A looping director lands
        // near 0.1 s, well under the bound of 0.5.
        Frames(12);
        EXPECT_EQ(director->state(), c.state) << static_cast<int>(c.mode);
        EXPECT_EQ(director->hasGraph(), c.graph) << static_cast<int>(c.mode);
        if (c.mode == DirectorWrapMode::Hold) {
            EXPECT_EQ(director->time(), 2.0);
        } else if (c.mode == DirectorWrapMode::Loop) {
            EXPECT_LT(director->time(), 0.5);
        } else {
            EXPECT_EQ(director->time(), 0.0);
        }
    }
}

TEST_F(PlayableDirectorTest, AMixerMayStopThePlayerWhileTheFrameIsEvaluated) {
    // Ten frames from 0.9 s cross 1 s, so Stop is called from within the director's own
    // evaluation. The graph must be destroyed exactly once, and clip 1, which would start in that
    // very frame, must not start.
    J().onPrepare = [](PlayableDirector& d, const FrameInfo& info) {
        if (info.time >= 1) d.Stop();
    };
    director->SetTime(0.9);
    director->Play();
    Frames(10);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->hasGraph());
    EXPECT_EQ(std::count(J().lines.begin(), J().lines.end(), "destroy"), 1);
    // The rest of the stopped frame is skipped.
    EXPECT_FALSE(Has("start 1"));
}

TEST_F(PlayableDirectorTest, DeactivationDiscardsTheGraphButKeepsTheTime) {
    director->Play();
    PlayTo(0.8);
    const double t = director->time();
    host->SetActive(false);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->hasGraph());
    // Unlike Stop, which returns the time to 0, deactivation leaves it where it was.
    EXPECT_EQ(director->time(), t);
    host->SetActive(true);
    J().lines.clear();
    director->Play();
    Frames(1);
    EXPECT_TRUE(Has("build rec"));
    ASSERT_GE(J().lines.size(), 2u);
    EXPECT_EQ(J().lines[1].rfind("prepare ", 0), 0u);
    EXPECT_NE(J().lines[1].find(" seek"), std::string::npos);
}

TEST_F(PlayableDirectorTest, AnimationTracksDriveFieldsAndBlendWithTheirRestValueByWeight) {
    auto& group = target->AddComponent<CanvasGroup>();
    // The rest value that the clip blends with. The curve has a single key and is 1 throughout.
    group.alpha = 0.2f;
    auto t = std::make_shared<TimelineAsset>();
    FromJson(R"({"tracks": [ {"type": "Animation", "binding": "Target", "clips": [
      {"start": 1, "duration": 2, "easeIn": 1, "data": {"curves": [
        {"path": "", "property": "CanvasGroup.alpha", "curve": {"keys": [ {"t": 0, "v": 1} ]}} ]}} ]} ]})",
             *t);
    director->SetTimeline(t);
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    // At 0.5 s the clip has not begun and the rest value stays. At 1.5 s the 1 s ease is half
    // done: 0.5 * 0.2 + 0.5 * 1 = 0.6. At 2.5 s the clip has full weight, which gives 1.
    for (const auto& [time, alpha] : {std::pair{0.5, 0.2f}, {1.5, 0.6f}, {2.5, 1.f}}) {
        director->SetTime(time);
        director->Evaluate();
        EXPECT_NEAR(group.alpha, alpha, 1e-5) << time;
    }
}

TEST_F(PlayableDirectorTest, TimelinesLoadFromResourcePathsInSceneData) {
    namespace fs = std::filesystem;
    const char* previous = std::getenv("KALVO_CONTENT_DIR");
    // Copied before setenv, which may invalidate the pointer. Afterwards the pointer serves only
    // to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    fs::create_directories(dir() / "Resources" / "Timelines");
    std::ofstream(dir() / "Resources" / "Timelines" / "Intro.json")
        << R"({"name": "Intro", "duration": 3, "tracks": [ {"type": "TestRecordingTrack", "name": "r"} ]})";
    setenv("KALVO_CONTENT_DIR", dir().c_str(), 1);
    // Forgets resources loaded so far, so the lookup below goes to the new content directory.
    Resources::UnloadAll();

    // Belongs to no game object: reading the fields alone loads the timeline and applies the
    // initial time.
    PlayableDirector loaded;
    FromJson(R"({"playOnAwake": false, "timelinePath": "Timelines/Intro", "initialTime": 0.5})", loaded);
    ASSERT_NE(loaded.timeline(), nullptr);
    EXPECT_EQ(loaded.timeline()->name, "Intro");
    EXPECT_EQ(loaded.duration(), 3.0);
    EXPECT_EQ(loaded.time(), 0.5);
    PlayableDirector missing;
    // A path that finds no resource fails the read instead of leaving the director without a
    // timeline.
    EXPECT_THROW(FromJson(R"({"timelinePath": "Timelines/Nope"})", missing), IOError);

    // Unloads the timeline that came from the test's directory before the old content directory is
    // put back.
    Resources::UnloadAll();
    if (previous) setenv("KALVO_CONTENT_DIR", saved.c_str(), 1);
    else unsetenv("KALVO_CONTENT_DIR");
}

}  // namespace
