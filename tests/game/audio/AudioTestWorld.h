/*
 * Gives each test a freshly reset engine whose content path points at a temporary folder, then
 * fills that folder and brings up the start scene on top of it. The order in SetUp matters: folder
 * and paths first, then files, back end and component types, because the scene load draws on them.
 * A test can then load the story scene, step time in whole frames and inspect sources, the back
 * end or the mixer through the helpers. TearDown takes back the process-wide settings, so the next
 * test starts from the defaults.
 */
#pragma once
// A start scene with the audio manager and its four channels, a story scene with a clip provider,
// and a content folder of tiny generated clips, on the headless engine and the silent back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Paths.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneAudioClipProvider.h"
#include "game/core/Manager.h"

namespace KalvoTest {

namespace fs = std::filesystem;

// Each `ref` and each `children` entry points at an object by its `id`, not by its place in the
// list, so renumbering an object means changing both. `_sourceTemplate` of Music points at 6, its
// own inactive child.
inline const char* kStartScene = R"({ "objects": [
  { "id": 1, "name": "AudioManager", "components": [ { "type": "AudioManager", "fields": {
      "_music": {"ref": 2}, "_ui": {"ref": 3}, "_amb": {"ref": 4}, "_sfx": {"ref": 5},
      "_mixerGroup": {"mixer": "main-amixer", "group": "Master"} } } ], "children": [2, 3, 4, 5] },
  { "id": 2, "name": "Music", "components": [ { "type": "AudioChanel", "fields": {
      "_channelType": 0, "_mixerVolumeParameterName": "music-volume", "_isLoop": true,
      "_mixerGroup": {"mixer": "main-amixer", "group": "Master/music"}, "_sourceTemplate": {"ref": 6} } } ],
    "children": [6] },
  { "id": 6, "name": "MusicSource", "active": false, "components": [
      { "type": "AudioSource", "fields": { "volume": 0.8 } }, { "type": "SourceController" } ] },
  { "id": 3, "name": "UI", "components": [ { "type": "AudioChanel", "fields": {
      "_channelType": 2, "_mixerGroup": {"mixer": "main-amixer", "group": "Master/ui"} } } ] },
  { "id": 4, "name": "Ambient", "components": [ { "type": "AudioChanelMultisource", "fields": {
      "_channelType": 1, "_isLoop": true, "_mixerGroup": {"mixer": "main-amixer", "group": "Master/ambient"} } } ] },
  { "id": 5, "name": "SFX", "components": [ { "type": "AudioChanelMultisource", "fields": {
      "_channelType": 3, "_mixerGroup": {"mixer": "main-amixer", "group": "Master/sfx"} } } ] }
] })";

// Clip paths are relative to Resources and carry no extension. Each needs a matching Clip call in
// SetUp: `Audio/door` is written there as `Resources/Audio/door.wav`.
inline const char* kStoryScene = R"({ "objects": [
  { "id": 1, "name": "Sounds", "tag": "SoundProvider", "components": [ { "type": "SceneAudioClipProvider",
      "fields": { "_clips": ["Audio/music_a", "Audio/music_b", "Audio/wind", "Audio/rain", "Audio/door"] } } ] }
] })";

class AudioWorld : public ::testing::Test {
protected:
    fs::path dir;
    // Not owned here: the engine's audio system takes the object in SetUp, so this pointer must
    // not be used once TearDown has replaced the back end.
    Engine::SilentAudioBackend* backend = nullptr;

    void SetUp() override {
        Engine::Reset();
        dir = fs::temp_directory_path() /
              ("kalvo-audio-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Copy uses fs::copy_file without an overwrite option, which throws if the target exists,
        // so leftovers of an earlier run have to go first.
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources" / "Audio" / "UI");
        setenv("KALVO_CONTENT_DIR", dir.c_str(), 1);
        Engine::Paths::SetConfigDir(dir / "config");  // preferences stay in the test's folder
        Engine::Resources::UnloadAll();
        Copy("main-amixer.json");
        Copy("audio-ui-resources.json");
        for (const char* name : {"but_switch", "but_close", "but_up", "toggle_switch", "buy_coins", "buy_coffee"})
            Clip(std::string("Audio/UI/") + name, 0.5f);
        // At the 60 frames per second that Seconds assumes, a clip of 60 s lasts 3600 frames, so
        // shorter runs don't reach its end.
        for (const char* name : {"music_a", "music_b", "wind", "rain"}) Clip(std::string("Audio/") + name, 60.f);
        Clip("Audio/door", 1.f);
        auto b = std::make_unique<Engine::SilentAudioBackend>();
        // Taken before the move below, after which `b` is null.
        backend = b.get();
        Engine::Audio().SetBackend(std::move(b));
        // The scene JSON names its components by type, so the types are registered before it is
        // loaded.
        Kalvo::Audio::RegisterAudioComponents();
        Engine::Scenes().LoadFromJson("Start", kStartScene);
        Engine::MainLoop().RunFrames(1);  // Start hooks subscribe the clip lookup
    }

    void TearDown() override {
        Engine::Reset();
        Engine::Audio().SetBackend(nullptr);
        unsetenv("KALVO_CONTENT_DIR");
        Engine::Paths::SetConfigDir({});
        Engine::Resources::UnloadAll();
        // Last, when the environment, the config path and the resources no longer refer to the
        // folder.
        fs::remove_all(dir);
    }

    void Copy(const std::string& name) {
        fs::copy_file(fs::path(KALVO_SOURCE_DIR) / "content/Resources" / name, dir / "Resources" / name);
    }
    // A silent clip of `seconds` at 100 Hz, named after its file.
    void Clip(const std::string& path, float seconds) {
        // The sample count is cut to a whole number: 0.5 s gives 50 samples, 60 s gives 6000.
        Engine::AudioClip clip("x", static_cast<std::size_t>(seconds * 100), 1, 100);
        std::ofstream(dir / "Resources" / (path + ".wav"), std::ios::binary) << Engine::EncodeWav(clip);
    }
    void LoadStory() { Engine::Scenes().LoadFromJson("Story", kStoryScene); }

    static Kalvo::Managers::AudioManager& Audio() { return *Kalvo::Managers::Manager::Audio(); }
    static void Frames(int n) { Engine::MainLoop().RunFrames(n); }
    // Rounds to the nearest frame for positive times: 0.33 s is 19.8 frames and runs 20.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    static Kalvo::Audio::SourceController& Source(Kalvo::Audio::AudioChanel* ch, std::size_t i = 0) {
        return *ch->sources().at(i);
    }
    float MasterDb() const {
        float db = 1;
        Engine::Resources::Load<Engine::AudioMixer>("main-amixer")->GetFloat("master-volume", db);
        return db;
    }
};

}  // namespace KalvoTest
