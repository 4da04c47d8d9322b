/*
 * Runs the audio manager against a test backend and checks its channels, fades, snapshots and
 * mixer levels. Music keeps to one source and swaps clips on it, ambient adds sources as clips
 * overlap, and the interface channel plays from a built-in list. The other channels get their
 * clips from a provider in the loaded scene, so most tests call LoadStory before Play. Fades and
 * delayed swaps advance with the frames, which the tests step by Frames and Seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ApplicationSettings.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "tests/game/audio/AudioTestWorld.h"

using namespace KalvoTest;
using Kalvo::Audio::SourceState;
using Snapshot = Kalvo::Managers::AudioManager::Snapshot;

namespace {

TEST_F(AudioWorld, TheManagerTakesTheAudioSlotAndHostsRoutines) {
    ASSERT_NE(Kalvo::Managers::Manager::Audio(), nullptr);
    // The cast to Component makes the two pointers comparable by type and adjusts the address if
    // the base needs it.
    EXPECT_EQ(Kalvo::Managers::Manager::RoutineHost(), static_cast<Engine::Component*>(&Audio()));
}

TEST_F(AudioWorld, MusicCrossfadesSequentiallyOnTheGameClock) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    auto& src = Source(Audio().Music());
    EXPECT_EQ(src.ClipName(), "music_a");
    EXPECT_FLOAT_EQ(src.source()->volume(), 1.f);
    Seconds(1);
    // A fade of 2 takes 2 s to silence the old clip and then another 2 s to raise the new one, on
    // the same source. So 1 s in, the old clip is at half volume; at 2.05 s the new one has just
    // begun; at 3.05 s it is near half, and by 4.15 s it is full.
    Audio().Music()->Play("music_b", 2, 0);
    Seconds(1);
    EXPECT_EQ(src.ClipName(), "music_a");
    EXPECT_NEAR(src.source()->volume(), 0.5f, 0.02f);
    Seconds(1.05f);
    EXPECT_EQ(src.ClipName(), "music_b");
    EXPECT_LT(src.source()->volume(), 0.05f);
    EXPECT_NEAR(src.ClipTime(), 0.f, 0.05f);
    Seconds(1);
    EXPECT_NEAR(src.source()->volume(), 0.5f, 0.03f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(src.source()->volume(), 1.f);
    EXPECT_EQ(Audio().Music()->sources().size(), 1u);
    EXPECT_TRUE(src.source()->loop());
    EXPECT_FLOAT_EQ(src.source()->volume(), 1.f);
}

TEST_F(AudioWorld, WithoutFadeTheNewMusicReplacesTheOldOnTheNextFrameAtFullVolume) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    Frames(10);
    // Even without a fade the swap waits for the next frame, so the old clip is still named right
    // after the call.
    Audio().Music()->Play("music_b", 0, 0);
    auto& src = Source(Audio().Music());
    EXPECT_EQ(src.ClipName(), "music_a");
    Frames(1);
    EXPECT_EQ(src.ClipName(), "music_b");
    EXPECT_FLOAT_EQ(src.source()->volume(), 1.f);
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioWorld, FadesRunOnScaledTimeSoASlowGameFadesSlowly) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    Frames(2);
    Engine::Time::SetTimeScale(0.5f);
    Frames(1);
    // The star stops whatever the channel is playing, without naming a clip.
    Audio().Music()->Stop(2, "*");
    Seconds(2);  // one second of game time
    auto& src = Source(Audio().Music());
    // At half speed the 2 real seconds are 1 game second, half of the 2 s fade. Another 2.1 real
    // seconds bring the total to 2.05 game seconds, past its end.
    EXPECT_NEAR(src.source()->volume(), 0.5f, 0.03f);
    EXPECT_TRUE(src.IsPlaying());
    Seconds(2.1f);
    EXPECT_FALSE(src.IsPlaying());
    // A finished stop also clears the clip, which leaves the source free for the next Play.
    EXPECT_EQ(src.ClipName(), "");
    // The scale is set through a static call rather than on this fixture, so the test puts it back
    // to 1 itself.
    Engine::Time::SetTimeScale(1);
}

TEST_F(AudioWorld, AmbientLoopsStartedTogetherPlayOnTwoSourcesAndFreeSourcesAreReused) {
    LoadStory();
    Audio().Ambient()->Play("wind", 0, 0);
    Audio().Ambient()->Play("rain", 0, 0);
    // Unlike music, a second ambient clip does not replace the first but gets a source of its own.
    ASSERT_EQ(Audio().Ambient()->sources().size(), 2u);
    EXPECT_EQ(Source(Audio().Ambient(), 0).ClipName(), "wind");
    EXPECT_EQ(Source(Audio().Ambient(), 1).ClipName(), "rain");
    EXPECT_EQ(backend->Voices().size(), 2u);
    // A stop without a fade frees its source within the call, so the next Play can take source 0
    // and the count stays at two.
    Audio().Ambient()->Stop(0, "wind");
    EXPECT_EQ(Source(Audio().Ambient(), 0).ClipName(), "");
    Audio().Ambient()->Play("wind", 0, 0);
    EXPECT_EQ(Audio().Ambient()->sources().size(), 2u);
    EXPECT_EQ(Source(Audio().Ambient(), 0).ClipName(), "wind");
}

TEST_F(AudioWorld, StoppingAnAmbientClipThatIsNotPlayingLogsAndStopsNothing) {
    LoadStory();
    {
        Engine::ScopedLogCapture log;
        Audio().Ambient()->Stop(1, "rain");  // nothing was ever played: no effect, no log
        EXPECT_TRUE(log.Lines().empty());
    }
    Audio().Ambient()->Play("wind", 0, 0);
    Engine::ScopedLogCapture log;
    // Now something is playing, but not the clip asked for: this is the case that logs, and the
    // wind has to go on.
    Audio().Ambient()->Stop(0, "rain");
    EXPECT_TRUE(log.Contains("Audio: stop request for 'rain', but nothing found"));
    EXPECT_TRUE(Source(Audio().Ambient()).IsPlaying());
}

TEST_F(AudioWorld, AStopWithFadeKeepsTheSourceBusyUntilTheFadeEnds) {
    LoadStory();
    Audio().Ambient()->Play("wind", 0, 0);
    Audio().Ambient()->Stop(1, "*");
    Audio().Ambient()->Play("rain", 0, 0);
    // The fading wind still holds its source, so rain needs a second one. Reusing the first would
    // cut the fade short.
    EXPECT_EQ(Audio().Ambient()->sources().size(), 2u);
    Seconds(1.1f);
    EXPECT_FALSE(Source(Audio().Ambient(), 0).IsPlaying());
    EXPECT_TRUE(Source(Audio().Ambient(), 1).IsPlaying());
}

TEST_F(AudioWorld, StopPlayAllLeavesTheInterfaceChannelAlone) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    Audio().Ambient()->Play("wind", 0, 0);
    Audio().Sfx()->Play("door", 0, 0);
    Audio().UI()->Play("but_up", 0, 0);
    Audio().StopPlayAll(0);
    EXPECT_FALSE(Source(Audio().Music()).IsPlaying());
    EXPECT_FALSE(Source(Audio().Ambient()).IsPlaying());
    EXPECT_FALSE(Source(Audio().Sfx()).IsPlaying());
    // A click started just before a general stop may ring out, as the interface channel is left
    // out of StopPlayAll.
    EXPECT_TRUE(Source(Audio().UI()).IsPlaying());
}

TEST_F(AudioWorld, InterfaceSoundsComeFromTheBuiltInListAndMissesAreLogged) {
    auto& ui = *Audio().UI();
    // No scene is loaded here, so these ids can only come from the built-in list.
    for (const char* id : {"but_switch", "but_close", "but_up", "toggle_switch", "buy_coins", "buy_coffee"}) {
        ui.Play(id, 0, 0);
        Frames(1);  // a click still sounding gives way one frame after the request
        EXPECT_EQ(Source(&ui).ClipName(), id);
        EXPECT_FLOAT_EQ(Source(&ui).source()->volume(), 1.f) << id;
    }
    EXPECT_EQ(ui.sources().size(), 1u);
    EXPECT_FALSE(Source(&ui).source()->loop());

    ui.Play("but_up", 0, 0);
    Frames(1);
    ui.Play("buy_coins", 0, 0);  // a bundle's two purchase sounds in one frame: the later one wins
    ui.Play("buy_coffee", 0, 0);
    // Both requests wait for the next frame, and the later one replaces the earlier before either
    // sounds.
    EXPECT_EQ(Source(&ui).ClipName(), "but_up");
    Frames(1);
    EXPECT_EQ(Source(&ui).ClipName(), "buy_coffee");

    Engine::ScopedLogCapture log;
    ui.Play("", 0, 0);
    EXPECT_TRUE(log.Contains("clip name null/empty"));
    ui.Play("but_nope", 0, 0);
    EXPECT_TRUE(log.Contains("chanel UI has no clip 'but_nope'"));
    // Two frames give a wrongly accepted request time to take effect before the check.
    Frames(2);
    EXPECT_EQ(Source(&ui).ClipName(), "buy_coffee");  // a miss leaves the sound as it was
    EXPECT_TRUE(Source(&ui).IsPlaying());
}

TEST(AudioUIResource, TheShippedInterfaceSoundsHoldEveryIdThePanelsPlay) {
    // Dropping cached resources first makes the load below read the set anew.
    Engine::Resources::UnloadAll();
    auto set = Engine::Resources::Load<Kalvo::Audio::AudioUIResource>("audio-ui-resources");
    ASSERT_NE(set, nullptr);
    for (const char* id : {"but_switch", "but_close", "but_up", "toggle_switch", "buy_coins", "buy_coffee"}) {
        bool found = false;
        // The null check comes first because an entry may have no clip; a clip of zero length does
        // not count as found either.
        for (const auto& c : set->_ui) found = found || (c.clip && c.clip->name() == id && c.clip->length() > 0);
        EXPECT_TRUE(found) << id;
    }
    Engine::Resources::UnloadAll();
}

TEST_F(AudioWorld, StoryChannelsNeedTheScenesProviderAndNameWhatTheyMiss) {
    {
        // Without a story scene there are two lines: one from the failed search for a provider,
        // one naming the clip that is ignored.
        Engine::ScopedLogCapture log;
        Audio().Music()->Play("music_a", 0, 0);
        EXPECT_TRUE(log.Contains("No sound provider found in scenes"));
        EXPECT_TRUE(log.Contains("[AudioManager] no active scene clip provider found. Ignoring 'music_a'"));
    }
    LoadStory();
    Engine::ScopedLogCapture log;
    // With a provider present, a miss names the clip, the channel and the scene, so bad content
    // can be traced.
    Audio().Ambient()->Play("thunder", 0, 0);
    EXPECT_TRUE(log.Contains("[SceneAudioClipProvider] clip not found! name 'thunder' chanel 'Ambient' scene 'Story'"));
}

TEST_F(AudioWorld, TheProviderIsFoundAgainAfterTheStorySceneChanges) {
    LoadStory();
    Audio().Sfx()->Play("door", 0, 0);
    // Confirms that the provider was found before the unload, so the null below comes from the
    // scene going away.
    ASSERT_NE(Kalvo::Audio::SceneAudioClipProvider::Active(), nullptr);
    Engine::Scenes().Unload(*Engine::Scenes().FindScene("Story"));
    Frames(1);
    {
        Engine::ScopedLogCapture log;
        EXPECT_EQ(Kalvo::Audio::SceneAudioClipProvider::Active(), nullptr);  // the old one is gone
        EXPECT_TRUE(log.Contains("No sound provider found in scenes"));
    }
    // The second scene brings a new provider; a remembered miss or a stale pointer would make the
    // door sound fail here.
    LoadStory();
    Engine::ScopedLogCapture log;
    Audio().Sfx()->Play("door", 0, 0);
    EXPECT_FALSE(log.Contains("clip not found"));
    EXPECT_FALSE(log.Contains("No sound provider"));
    EXPECT_EQ(Source(Audio().Sfx()).ClipName(), "door");
}

TEST_F(AudioWorld, ASnapshotHoldsPlayingMusicAndAmbientWithTheirPositions) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    Audio().Ambient()->Play("wind", 0, 0);
    Audio().Ambient()->Play("rain", 0, 0);
    Audio().Sfx()->Play("door", 0, 0);
    Seconds(1.5f);
    // The door effect is playing too, but a snapshot has lists for music and ambient only, so it
    // is left out.
    Snapshot s = Audio().TakeSnapshot();
    ASSERT_EQ(s.mus.size(), 1u);
    EXPECT_EQ(s.mus[0].clip, "music_a");
    EXPECT_NEAR(s.mus[0].time, 1.5f, 0.02f);
    ASSERT_EQ(s.amb.size(), 2u);
    EXPECT_EQ(s.amb[1].clip, "rain");
    // A trip through JSON must give back an equal snapshot, with the positions and the order of
    // the ambient clips.
    Snapshot back;
    Engine::FromJson(Engine::ToJson(s), back);
    EXPECT_EQ(back, s);
}

TEST_F(AudioWorld, TheSnapshotRecordIsWrittenWithItsFieldNames) {
    Snapshot s;
    s.mus = {SourceState{"music_a", 12.5f}};
    EXPECT_EQ(Engine::ToJson(s), R"({"mus":[{"clip":"music_a","time":12.5}],"amb":[]})");
    Snapshot read;
    Engine::FromJson(R"({"amb":[{"clip":"wind","time":3}]})", read);  // a missing array is skipped
    EXPECT_TRUE(read.mus.empty());
    ASSERT_EQ(read.amb.size(), 1u);
    EXPECT_FLOAT_EQ(read.amb[0].time, 3.f);
}

TEST_F(AudioWorld, ApplyingASnapshotPlaysNothingUntilItIsReplayedAndTheLastMusicStateWins) {
    LoadStory();
    Snapshot s;
    s.mus = {SourceState{"music_a", 0}, SourceState{"music_b", 12.5f}};
    s.amb = {SourceState{"wind", 0}, SourceState{"rain", 3}};
    Audio().ApplySnapshot(s);
    // These frames show that ApplySnapshot only stores the states: even after them no voice has
    // started.
    Frames(2);
    EXPECT_TRUE(backend->Voices().empty());
    Engine::ScopedLogCapture log;
    Audio().RestoreStateFomSnapshot();
    // Counts the lines logged when a state jumps to its stored time. Rain at 3 logs one straight
    // away and music_b at 12.5 the second later; the two states at 0 log none.
    auto restoredLines = [&] {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text.find("restored time at: ") != std::string::npos;
        return n;
    };

    // Ambient states each take a free source at once; a state at 0 starts from the top silently.
    ASSERT_EQ(Audio().Ambient()->sources().size(), 2u);
    EXPECT_EQ(Source(Audio().Ambient(), 0).ClipName(), "wind");
    EXPECT_EQ(Source(Audio().Ambient(), 1).ClipName(), "rain");
    EXPECT_NEAR(Source(Audio().Ambient(), 1).ClipTime(), 3.f, 1e-3);
    EXPECT_TRUE(log.Contains("restored time at: 3"));
    EXPECT_EQ(restoredLines(), 1);

    // The one music source starts the first state, whose fade-in the second request cancels: it
    // stays silent while it fades out over the default 2 s, then the second state takes over.
    auto& music = Source(Audio().Music());
    EXPECT_EQ(music.ClipName(), "music_a");
    Seconds(1);
    EXPECT_EQ(music.ClipName(), "music_a");
    EXPECT_FLOAT_EQ(music.source()->volume(), 0.f);
    Seconds(1.1f);
    EXPECT_EQ(music.ClipName(), "music_b");
    EXPECT_NEAR(music.ClipTime(), 12.5f, 0.1f);
    EXPECT_TRUE(log.Contains("restored time at: 12.5"));
    EXPECT_EQ(restoredLines(), 2);
    EXPECT_LT(music.source()->volume(), 0.1f);  // fading in over the default 2 s
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(music.source()->volume(), 1.f);
    EXPECT_EQ(Audio().Music()->sources().size(), 1u);
    EXPECT_EQ(Audio().storedSnapshot(), s);  // kept after the replay
}

TEST_F(AudioWorld, MutingDrivesTheMasterParameterWithoutStoppingAnything) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    // An unchanged number of starts at the end shows that the same voice went on through the mute,
    // rather than being stopped and started again.
    const int starts = backend->starts();
    Audio().SetSoundEnabled(false);
    // This is 20 times the natural logarithm of 0.001, the lowest level a volume is allowed to
    // reach. As a gain it is about 1.2e-7, below the limit tested two lines down.
    EXPECT_NEAR(MasterDb(), -138.155f, 0.01f);
    EXPECT_TRUE(Source(Audio().Music()).IsPlaying());
    EXPECT_LT(backend->Voices().begin()->second.gain, 1e-6f);
    Audio().SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(MasterDb(), 0.f);
    EXPECT_EQ(backend->starts(), starts);
    EXPECT_FLOAT_EQ(backend->Voices().begin()->second.gain, 1.f);
}

TEST_F(AudioWorld, TheSoundSettingIsStoredAndDrivesTheMasterMute) {
    LoadStory();
    Audio().Music()->Play("music_a", 0, 0);
    Kalvo::Utils::ApplicationSettings::Audio::SetEnabled(false);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt("STG_MAIN_AUDIO", -1), 0);
    EXPECT_FALSE(Kalvo::Utils::ApplicationSettings::Audio::Enabled());
    EXPECT_NEAR(MasterDb(), -138.155f, 0.01f);
    EXPECT_TRUE(Source(Audio().Music()).IsPlaying());
    Kalvo::Utils::ApplicationSettings::Audio::SetEnabled(true);
    EXPECT_EQ(Engine::Prefs::GetInt("STG_MAIN_AUDIO", -1), 1);
    EXPECT_FLOAT_EQ(MasterDb(), 0.f);
}

// This source is played directly and not through one of the manager's channels. Its
// SourceTimelineOutput component puts it in a mixer group under the master, and only that link
// makes the mute reach it.
TEST_F(AudioWorld, TimelineSourcesAreMixedUnderTheMasterAndFollowTheMute) {
    Engine::Scenes().LoadFromJson("Timeline", R"({ "objects": [ { "id": 1, "name": "Voice", "components": [
        { "type": "AudioSource", "fields": { "clip": "Audio/wind", "loop": true } },
        { "type": "SourceTimelineOutput" } ] } ] })");
    auto* source = Engine::Scenes().FindScene("Timeline")->RootObjects().at(0)->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup()->path(), "Master/timeline");
    source->Play();
    Audio().SetSoundEnabled(false);
    // Nothing else plays in this test, so the first voice is the timeline's own.
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_LT(backend->Voices().begin()->second.gain, 1e-6f);
    Audio().SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(backend->Voices().begin()->second.gain, 1.f);
}

TEST_F(AudioWorld, ChannelVolumeIsClampedAndSetInDecibels) {
    auto mixer = Engine::Resources::Load<Engine::AudioMixer>("main-amixer");
    float db = 0;
    // The level is 20 times the natural logarithm of the volume, clamped to 0.001 to 1 beforehand.
    // So 0.5 gives about -13.86, 0 is raised to 0.001 and gives about -138.16 where a bare
    // logarithm would be minus infinity, and 3 is cut to 1, which gives 0.
    for (auto [volume, expected] : {std::pair{0.5f, 20 * std::log(0.5f)}, std::pair{0.f, 20 * std::log(0.001f)},
                                    std::pair{3.f, 0.f}}) {
        Audio().Music()->SetChannelVolume(volume);
        // The level is read back from the mixer's own parameter, so the test also covers the name
        // under which the music channel writes it.
        ASSERT_TRUE(mixer->GetFloat("music-volume", db));
        EXPECT_NEAR(db, expected, 1e-3) << volume;
    }
}

}  // namespace
