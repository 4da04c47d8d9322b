/*
 * Checks how a prefix swaps the sound held by a timeline's audio clip for a variant whose file
 * name carries that prefix. The fixture writes two real WAV files, points the content root at them
 * and builds a director with a single audio track, with the replacer on the same object. The tests
 * then read the clip data held by the timeline, before and after playback starts or a swap is
 * forced.
 */
#include "game/cinematics/PlayableAudioClipReplacer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"
#include "engine/timeline/TrackAsset.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo::Controller;
namespace fs = std::filesystem;

namespace {

// Sounds "Sounds/engine" and its variant "Sounds/night_engine" in a content folder of the test's own.
class ReplacerTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The variable belongs to the whole process, so its earlier value, or the fact that it was
        // unset, is kept for TearDown to put back.
        const char* previous = std::getenv("KALVO_CONTENT_DIR");
        hadPrevious = previous != nullptr;
        saved = previous ? previous : "";
        fs::create_directories(dir() / "Resources" / "Sounds");
        for (const char* name : {"engine", "night_engine"})
            std::ofstream(dir() / "Resources" / "Sounds" / (std::string(name) + ".wav"), std::ios::binary)
                << Engine::EncodeWav(Engine::AudioClip(name, 100, 1, 1000));
        setenv("KALVO_CONTENT_DIR", dir().c_str(), 1);
        Engine::Resources::UnloadAll();

        auto t = std::make_shared<Engine::TimelineAsset>();
        Engine::TrackAsset& track = t->tracks.emplace_back();
        track.type = "Audio";
        Engine::TimelineClip& c = track.clips.emplace_back();
        auto d = std::make_shared<Engine::AudioClipData>();
        d->clip.path = "Sounds/engine";
        d->clip.clip = Engine::Resources::LoadAudioClip("Sounds/engine");
        // A plain pointer will do, because the timeline clip's shared pointer keeps the data
        // alive.
        data = d.get();
        c.data = d;
        Engine::GameObject& go = Engine::GameObject::Create("Timeline");
        director = &go.AddComponent<Engine::PlayableDirector>();
        director->playOnAwake = false;
        director->SetTimeline(t);
        replacer = &go.AddComponent<PlayableAudioClipReplacer>();
    }
    void TearDown() override {
        Engine::Resources::UnloadAll();
        if (hadPrevious) setenv("KALVO_CONTENT_DIR", saved.c_str(), 1);
        else unsetenv("KALVO_CONTENT_DIR");
        EngineTest::TearDown();
    }
    // Tells an unset variable from an empty one; `saved` is empty in both cases.
    bool hadPrevious = false;
    std::string saved;
    Engine::AudioClipData* data = nullptr;
    Engine::PlayableDirector* director = nullptr;
    PlayableAudioClipReplacer* replacer = nullptr;
};

TEST_F(ReplacerTest, WithoutAPrefixThePlayerKeepsItsSounds) {
    director->Play();
    EXPECT_EQ(data->clip.clip->name(), "engine");
}

TEST_F(ReplacerTest, APrefixSwapsTheSoundsWhenThePlayerStartsOrAtOnceWhenForced) {
    replacer->SetPrefix("night_");
    // Setting a prefix leaves the loaded clip alone until the director plays.
    EXPECT_EQ(data->clip.clip->name(), "engine");
    director->Play();
    EXPECT_EQ(data->clip.clip->name(), "night_engine");
    // Replacing again starts from the authored sound, not from the variant.
    director->Stop();
    director->Play();
    // Prefixing the variant again would ask for "Sounds/night_night_engine", which SetUp never
    // wrote.
    EXPECT_EQ(data->clip.path, "Sounds/night_engine");
    replacer->ForceReplaceClipsNow("night_");
    EXPECT_EQ(data->clip.clip->name(), "night_engine");
}

TEST_F(ReplacerTest, EmptyPrefixesAndMissingVariantsFailWithTheirMessages) {
    try {
        replacer->SetPrefix("");
        ADD_FAILURE();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "the string is empty");
    }
    EXPECT_THROW(replacer->ForceReplaceClipsNow(""), Engine::InvalidProgramError);
    try {
        // No "dawn_engine" file exists. The error names the authored path, and the clip keeps its
        // authored sound.
        replacer->ForceReplaceClipsNow("dawn_");
        ADD_FAILURE();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "found no clips that matched Sounds/engine");
    }
    EXPECT_EQ(data->clip.clip->name(), "engine");
}

}  // namespace
