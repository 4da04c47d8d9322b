/*
 * Saves an episode in progress and resumes it in a second run, with a real ink story and a real
 * store but plain structs for the audio and person owners. NewRun sets up a run, Skip steps
 * through its commands, Save takes the state from Parts, and after another NewRun a restore puts
 * it back before the first command is taken. What Next then returns shows where the story resumed.
 * Between the runs the state travels only through the files, since NewRun replaces the story host
 * and both owners.
 */
#include "game/persistence/RestorePoint.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/InkManager.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/game/story/StoryFixtures.h"

using Kalvo::Managers::FileManager;
using Kalvo::Managers::InkManager;
using Kalvo::Model::PersonManagerSnapshot;
using Kalvo::Model::PersonState;
using Kalvo::Model::RestorePoint;
using Kalvo::Model::RestorePointParts;
using Kalvo::Utils::SHash;
using KalvoTest::Describe;
using KalvoTest::MessageOf;
using EType = FileManager::EType;

namespace {

// The audio and person owners as the restore point sees them: their snapshots.
struct Audio : Kalvo::Model::IRestorable<Kalvo::Audio::AudioSnapshot> {
    // A save takes playing and a restore fills stored. Keeping them apart lets a test tell what
    // was brought back from what it set up itself.
    Kalvo::Audio::AudioSnapshot playing, stored;
    Kalvo::Audio::AudioSnapshot TakeSnapshot() override { return playing; }
    void ApplySnapshot(const Kalvo::Audio::AudioSnapshot& s) override { stored = s; }
};
struct Persons : Kalvo::Model::IRestorable<PersonManagerSnapshot> {
    // Used in both directions, unlike the audio pair: a restore replaces whatever the test put
    // here.
    std::vector<PersonState> states;
    PersonManagerSnapshot TakeSnapshot() override { return {{}, states}; }
    void ApplySnapshot(const PersonManagerSnapshot& s) override { states = s.states; }
};

// Turns each state into text such as "hero[ emotion/smile ]", so that whole lists can be compared
// and a failure is readable.
std::vector<std::string> Selectors(const std::vector<PersonState>& states) {
    std::vector<std::string> out;
    for (const auto& s : states) out.push_back(s.Hash().ToString() + s.ToString());
    return out;
}

class RestorePointTest : public EngineTesting::EngineTest {
protected:
    // The files member is already built when this body runs. The story has to be chosen before a
    // test touches the current or episode file.
    RestorePointTest() { files->SetStory("Redline"); }

    // A fresh episode run: a new story host and owners that hold nothing yet.
    void NewRun() {
        // Without the reset the new host would be built while the old one is still alive, because
        // make_unique runs before the assignment releases the old pointer.
        ink.reset();
        ink = std::make_unique<InkManager>(KalvoTest::StoryFixture("episode"));
        audio = Audio{};
        persons = Persons{};
        // The previous enumerator came from the host just destroyed, so it must be replaced before
        // anything steps it.
        commands.emplace(ink->GetEnumerator());
    }
    // These are plain pointers and ink is reallocated by NewRun, so parts have to be fetched again
    // after each new run. The back-log pointer stays null unless a test sets it.
    RestorePointParts Parts() { return {&audio, ink.get(), &persons}; }
    // Takes one command and describes it. A choice is answered with its last option, so that the
    // next step has a branch to follow.
    std::string Next() {
        EXPECT_TRUE(commands->MoveNext());
        auto* choice = dynamic_cast<Kalvo::Model::Ink::ChoiceCommandBase*>(commands->Current().get());
        if (choice) choice->Answer(choice->Choices().back().first);
        return Describe(commands->Current());
    }
    void Skip(int n) {
        for (int i = 0; i < n; ++i) Next();
    }
    std::filesystem::path FileOf(EType t) { return files->GetFile(t).path(); }
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(FileOf(EType::Current).parent_path()))
            names.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no particular order.
        std::sort(names.begin(), names.end());
        return names;
    }

    KalvoTest::TempDataDir data;
    std::unique_ptr<FileManager> files = std::make_unique<FileManager>(data.path());
    std::unique_ptr<InkManager> ink;
    Audio audio;
    Persons persons;
    // Empty until NewRun, because it needs a story host. Being declared after ink, it is also
    // destroyed before it.
    std::optional<InkManager::Enumerator> commands;
};

TEST_F(RestorePointTest, AResumedEpisodeRebuildsItsStageAndGoesOnWithTheLineAfterTheSave) {
    NewRun();
    Skip(3);  // scene, timeline, "Hello there."
    audio.playing.mus = {{"theme", 12.5f}};
    audio.playing.amb = {{"wind", 3.f}, {"rain", 1.f}};
    persons.states = {PersonState(SHash("hero"), nullptr), PersonState(SHash("mira"), nullptr)};
    persons.states[0].ChangeState(SHash("emotion"), SHash("smile"));
    persons.states[0].ChangeState(SHash("clothes"), SHash("jacket"));
    RestorePoint::Save(EType::Current, Parts());
    // Copied because NewRun resets the audio owner.
    const Kalvo::Audio::AudioSnapshot saved = audio.playing;
    const auto savedPersons = Selectors(persons.states);
    // Read after the save in the first run; the resumed run has to arrive at the same command.
    const std::string uninterrupted = Next();

    NewRun();
    RestorePoint::RestoreCurrent(Parts());
    // The scene and timeline are replayed first to rebuild the stage. The dialogue line "Hello
    // there." was passed before the save and does not come again.
    EXPECT_EQ(Next(), "LoadSceneCommand [garage_night] ()");
    EXPECT_EQ(Next(), "TimelineCommand [intro_tl] ()");
    EXPECT_EQ(Next(), uninterrupted);
    EXPECT_EQ(uninterrupted, "NarratorCommand [Two lines\nin one.] (narrator)");
    EXPECT_EQ(audio.stored, saved);
    EXPECT_EQ(Selectors(persons.states), savedPersons);
    EXPECT_EQ(Selectors(persons.states)[0], "hero[ emotion/smile, clothes/jacket ]");
}

TEST_F(RestorePointTest, TheFileHoldsTheFourPartsInOrderUnderTheirNames) {
    NewRun();
    Skip(3);
    audio.playing.mus = {{"theme", 2.f}};
    persons.states = {PersonState(SHash("hero"), nullptr)};
    persons.states[0].ChangeState(SHash("emotion"), SHash("smile"));
    RestorePoint::Save(EType::Current, Parts());
    std::string json;
    ASSERT_TRUE(files->TryReadText(EType::Current, [&](std::string& text) { json = text; }));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It stops where the ink state begins, and that state's text is not compared.
    EXPECT_EQ(json.rfind(R"({"audio":{"mus":[{"clip":"theme","time":2.0}],"amb":[]},"ink":{"state":")", 0), 0u) << json;
    // Only a scene and a timeline had been passed, so the other two warm-up entries are written
    // empty instead of being left out.
    EXPECT_NE(json.find(R"("warmup":{"scn":{"text":"garage_night","tags":[]},"tl":{"text":"intro_tl","tags":[]},)"
                        R"("anim":{"text":"","tags":[]},"ero":{"text":"","tags":[]}}},)"
                        R"("outfit":{"states":[{"_hash":{"_str":"hero"},"_selectors":[{"groupHash":{"_str":"emotion"},)"
                        R"("spriteHash":{"_str":"smile"}}]}]},"episodeName":"ep_one"})"),
              std::string::npos)
        << json;
}

TEST_F(RestorePointTest, TheBackLogComesBackWithTheRestorePointAndAnOlderFileHasNone) {
    using Kalvo::View::DialogSystem::Backlog;
    using Kalvo::View::DialogSystem::BacklogEntry;
    NewRun();
    Skip(3);
    RestorePoint::Save(EType::Current, Parts());  // written as before: no back-log part
    std::string json;
    ASSERT_TRUE(files->TryReadText(EType::Current, [&](std::string& text) { json = text; }));
    EXPECT_EQ(json.find("history"), std::string::npos);

    Backlog log;
    log.AddLine("Vera", "Took you long enough.");
    log.AddPick("Race him");
    log.AddLine("", "The pier is empty.");
    const auto shown = log.TakeSnapshot();
    auto parts = Parts();
    parts.backlog = &log;
    RestorePoint::RestoreCurrent(parts);  // the older file: nothing shown before it is known
    EXPECT_TRUE(log.Entries().empty());
    // The restore above emptied the log, so its entries are put back before the save that should
    // contain them.
    log.ApplySnapshot(shown);
    RestorePoint::Save(EType::Current, parts);

    NewRun();
    Backlog resumed;
    // This entry must be replaced by the restored ones, not kept in front of them.
    resumed.AddLine("Someone", "From another story.");
    parts = Parts();
    parts.backlog = &resumed;
    RestorePoint::RestoreCurrent(parts);
    EXPECT_EQ(resumed.TakeSnapshot(), shown);
    EXPECT_EQ(resumed.Entries()[1], (BacklogEntry{"", "Race him", true}));

    for (std::size_t i = 0; i < Backlog::kMaxEntries + 5; ++i) resumed.AddLine("", std::to_string(i));
    EXPECT_EQ(resumed.Entries().size(), Backlog::kMaxEntries);
    // With the three restored entries, kMaxEntries + 8 were added in all. Eight had to go: those
    // three and "0" to "4".
    EXPECT_EQ(resumed.Entries().front().text, "5");  // the oldest went
}

TEST_F(RestorePointTest, TheCheckpointRestoresItsStoryAndPersonsWithoutAStage) {
    NewRun();
    // The fourth command is the narrator line, which puts the checkpoint just before the wave
    // animation.
    Skip(4);
    persons.states = {PersonState(SHash("mira"), nullptr)};
    persons.states[0].ChangeState(SHash("clothes"), SHash("dress"));
    RestorePoint::Save(EType::Episode, Parts());
    // Taken while mira still wears the dress; the coat below goes only into the current file.
    const auto atCheckpoint = Selectors(persons.states);
    Skip(2);  // on past the choice
    persons.states[0].ChangeState(SHash("clothes"), SHash("coat"));
    RestorePoint::Save(EType::Current, Parts());

    // Copies the episode file over the current one, so RestoreCurrent reads the checkpoint.
    files->ClearProgressToEpisode();
    NewRun();
    RestorePoint::RestoreCurrent(Parts());
    EXPECT_EQ(Next(), "AnimationCommand [wave] (continue)");
    // The first command is already the story's own: a checkpoint replays no scene or timeline.
    EXPECT_FALSE(ink->IsWarmupPhase);
    EXPECT_EQ(Selectors(persons.states), atCheckpoint);
}

TEST_F(RestorePointTest, WithoutARestorePointNothingChanges) {
    NewRun();
    Skip(3);
    persons.states = {PersonState(SHash("hero"), nullptr)};
    // A marker that would vanish if the restore applied an empty snapshot when there is no file.
    audio.stored.mus = {{"kept", 1.f}};
    RestorePoint::RestoreCurrent(Parts());
    EXPECT_EQ(Next(), "NarratorCommand [Two lines\nin one.] (narrator)");
    EXPECT_EQ(persons.states.size(), 1u);
    EXPECT_EQ(audio.stored.mus.size(), 1u);
}

TEST_F(RestorePointTest, ADamagedRestorePointIsSetAsideAndTheEpisodeResumesFromItsCheckpoint) {
    NewRun();
    Skip(4);
    RestorePoint::Save(EType::Episode, Parts());
    // Moves the current save one command past the checkpoint. Getting the wave animation again
    // after the restore therefore shows that the episode file was used.
    Skip(1);
    RestorePoint::Save(EType::Current, Parts());
    { std::ofstream(FileOf(EType::Current), std::ios::binary | std::ios::trunc) << "not a save at all"; }

    NewRun();
    Engine::ScopedLogCapture log;
    RestorePoint::RestoreCurrent(Parts());
    EXPECT_EQ(Next(), "AnimationCommand [wave] (continue)");
    EXPECT_TRUE(log.Contains("damaged save file"));
    const auto entries = FolderEntries();
    // Only the start of the name is compared, so a suffix after it does not matter. The unreadable
    // file is renamed, not deleted.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const std::string& n) { return n.starts_with("current.dt.damaged"); }));
    EXPECT_TRUE(std::filesystem::exists(FileOf(EType::Episode)));
    EXPECT_TRUE(std::filesystem::exists(FileOf(EType::ProfileUser)));
}

TEST_F(RestorePointTest, ADamagedRestorePointWithoutCheckpointStartsTheEpisodeOver) {
    NewRun();
    Skip(3);
    RestorePoint::Save(EType::Current, Parts());
    { std::ofstream(FileOf(EType::Current), std::ios::binary | std::ios::trunc) << "garbage"; }
    NewRun();
    RestorePoint::RestoreCurrent(Parts());
    EXPECT_EQ(Next(), "LoadSceneCommand [garage_night] ()");
    EXPECT_EQ(Next(), "TimelineCommand [intro_tl] ()");
    // This line tells a fresh start from a resumed one: a resumed run would go from the timeline
    // straight to the narrator.
    EXPECT_EQ(Next(), "DialogCommand [Hello there.] (hero,smile)");
}

TEST_F(RestorePointTest, AStoryStateTheStoryRefusesGivesWayToTheCheckpoint) {
    NewRun();
    Skip(4);
    RestorePoint::Save(EType::Episode, Parts());
    Kalvo::Model::RestorePointSnapshot bad;
    // Well-formed JSON in a properly written file, so reading succeeds and the refusal comes only
    // when the story loads its state.
    bad.ink.state = R"({"not":"an ink state"})";
    // If this scene outlived the failed restore, the first command would load it instead of
    // playing the checkpoint's animation.
    bad.ink.warmup.scn = Kalvo::Model::Ink::TaggedText("elsewhere");
    files->Write(bad, EType::Current);

    NewRun();
    RestorePoint::RestoreCurrent(Parts());
    EXPECT_EQ(Next(), "AnimationCommand [wave] (continue)");
}

TEST_F(RestorePointTest, OnlyTheTwoRestorePointsCanBeWritten) {
    Kalvo::Managers::RestoreManager restore;
    EXPECT_EQ(MessageOf([&] { restore.InternalSaveProgress(EType::ProfileUser); }), "invalid save type: ProfileUser");
    // The fixture's audio owner is a plain struct and not a registered manager, so SaveCurrent
    // finds none.
    EXPECT_EQ(MessageOf([&] { restore.SaveCurrent(); }), "no AudioManager is registered");
}

}  // namespace
