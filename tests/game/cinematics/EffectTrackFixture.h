#pragma once
// One timeline player under manual time with effect tracks built clip by clip; the time is set and
// evaluated as a scrub would.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/cinematics/CinematicsTypes.h"
#include "tests/engine/loop/EngineTest.h"

namespace CinematicsTesting {

class EffectTrackTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Kalvo::Controller::RegisterEffectTracks();
        Engine::Scenes().SetActiveScene(Engine::Scenes().CreateScene("CinematicScene"));
        player = &Engine::GameObject::Create("Timeline").AddComponent<Engine::PlayableDirector>();
        player->playOnAwake = false;
        player->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
    }
    Engine::TrackAsset& Track(const std::string& type, const std::string& binding = "") {
        Engine::TrackAsset& t = timeline->tracks.emplace_back();
        t.type = type;
        t.binding = binding;
        if (const auto* tt = Engine::TrackTypes::Find(type); tt && tt->createTrackData) t.data = tt->createTrackData();
        return t;
    }
    // A clip of the track's clip type, from `start` for `duration` seconds.
    template <class Clip>
    Clip& AddClip(Engine::TrackAsset& track, double start, double duration, double easeIn = 0, double easeOut = 0) {
        Engine::TimelineClip& c = track.clips.emplace_back();
        c.start = start;
        c.duration = duration;
        c.easeIn = easeIn;
        c.easeOut = easeOut;
        auto data = std::make_shared<Clip>();
        c.data = data;
        return *data;
    }
    // Scrubs to `t` (the graph is built on the first call).
    void At(double t) {
        if (!player->timeline()) player->SetTimeline(timeline);
        player->SetTime(t);
        player->Evaluate();
    }

    std::shared_ptr<Engine::TimelineAsset> timeline = std::make_shared<Engine::TimelineAsset>();
    Engine::PlayableDirector* player = nullptr;
};

}  // namespace CinematicsTesting
