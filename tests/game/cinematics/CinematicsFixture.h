/*
 * Turns a short list of sections into a timeline with one loop track and puts it on a director,
 * followed by a loop controller. The track type is registered in SetUp, before a test builds its
 * first timeline. Tests start sections through the returned controller and step the main loop
 * until the task they got back has completed.
 */
#pragma once
// Timelines made of loop-track sections, on players with loop controllers, in a scene of their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/loop/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/cinematics/LoopClipAsset.h"
#include "game/cinematics/LoopController.h"
#include "game/cinematics/LoopTrackAsset.h"
#include "tests/engine/loop/EngineTest.h"

namespace CinematicsTesting {

// Both times are positions on the timeline in seconds. Tests fill this by position, so the order
// of the fields matters.
struct Sec {
    std::string name;
    double start, end;
    bool loop, continuePlay;
};

inline std::shared_ptr<Engine::TimelineAsset> Timeline(const std::vector<Sec>& sections) {
    auto t = std::make_shared<Engine::TimelineAsset>();
    Engine::TrackAsset& track = t->tracks.emplace_back();
    track.type = Kalvo::Playables::LoopTrackAsset::TypeName;
    for (const Sec& s : sections) {
        // The reference holds only until the next emplace_back on the clips, so each clip is
        // finished within its own pass.
        Engine::TimelineClip& c = track.clips.emplace_back();
        c.displayName = s.name;
        c.start = s.start;
        // Clips store a length, not an end: a section from 1.5 to 2.5 gets 1.
        c.duration = s.end - s.start;
        auto data = std::make_shared<Kalvo::Playables::LoopClipAsset>();
        data->isLoop = s.loop;
        data->continuePlay = s.continuePlay;
        c.data = data;
    }
    return t;
}

class CinematicsTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Kalvo::Playables::LoopTrackAsset::Register();
        Engine::Scenes().SetActiveScene(Engine::Scenes().CreateScene("CinematicScene"));
    }
    // A child object `name` with a player (not playing on awake) and its loop controller.
    Kalvo::Controller::LoopController& MakeTimeline(const std::vector<Sec>& sections, Engine::Transform* parent,
                                                    const std::string& name) {
        Engine::GameObject& go = Engine::GameObject::Create(name, parent);
        auto& d = go.AddComponent<Engine::PlayableDirector>();
        d.playOnAwake = false;
        d.SetTimeline(Timeline(sections));
        // Added last, so the controller finds the director with its timeline already set.
        return go.AddComponent<Kalvo::Controller::LoopController>();
    }
    // Gives up after `maxFrames` without reporting it, so callers check the state of the task
    // afterwards. At 60 frames per second, 2000 frames are about 33 s.
    template <class T>
    static void RunUntilDone(const Engine::Task<T>& task, int maxFrames = 2000) {
        Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, maxFrames);
    }
};

}  // namespace CinematicsTesting
