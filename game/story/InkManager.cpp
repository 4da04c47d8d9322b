/*
 * Plays one compiled story on the ink runtime and turns it into commands that a consumer pulls one
 * at a time. ApplySnapshot comes before the pulling: it loads the saved state and fills the warmup
 * list, which the enumerator hands out before it reads the story itself. A choice command carries
 * a callback that moves the same story on, so the choice must be answered, or a jump made, before
 * the next pull. Runtime errors gather on the host and are logged when the sequence ends.
 */
#include "game/story/InkManager.h"

#include "engine/core/Errors.h"
#include "engine/core/RandomSeed.h"
#include "game/audio/AudioManager.h"
#include "game/core/CLog.h"
#include "game/core/DevInfo.h"
#include "game/core/Extenssions.h"
#include "game/persistence/StoryStateMigration.h"
#include "ink/runtime/Story.h"

namespace Kalvo::Managers {

namespace {
constexpr std::string_view kEpisodeName = "episodename";
constexpr std::string_view kVersion = "version";

// The runtime seeds itself from the time; a recorded or replayed session seeds it from its own.
void SeedStory(::Ink::Story& story) {
    if (Engine::RandomSeed::Session()) story.state().storySeed = static_cast<int>(Engine::RandomSeed::Draw("ink story") % 100);
}

// The state with the positions this story build lost moved, as kalvo-save compat reports them; as
// it was when it keeps every position or some has nowhere to go (the runtime then refuses it).
std::string MovedToThisBuild(const std::string& state, const std::string& story) {
    Persistence::StoryMigration moved;
    try {
        moved = Persistence::MigrateStoryState(state, story);
    } catch (const std::exception&) {
        return state;  // not a state: the runtime says why
    }
    if (moved.moves.empty() || moved.lost) return state;
    for (const auto& m : moved.moves)
        CLog::Warning("restore point: " + m.from + " moves to '" + m.to + "' (" + m.why + ")");
    return moved.state;
}

}  // namespace

InkManager::InkManager(std::string_view storyJson) : Manager(this) {
    Extenssions::ThrowIfEmpty(storyJson);
    _story = std::make_unique<::Ink::Story>(storyJson);
    _storyJson = storyJson;
    SeedStory(*_story);
    // Errors are collected here instead of thrown, so playing goes on after one; warnings are
    // logged at once. The handler captures this, which is sound because the host owns the story.
    _story->onError = [this](const std::string& message, bool isWarning) {
        if (isWarning) CLog::Warning(message);
        else _errors.push_back(message);
    };
    ReportVersion();
}

// Defined here because the header only forward-declares Story, and the unique_ptr needs the
// complete type to delete it.
InkManager::~InkManager() = default;

void InkManager::ReportVersion() {
    const std::string version =
        _story->variablesState().Exists(kVersion) ? _story->variablesState().Get(kVersion).ToString() : std::string();
    if (version.empty()) {
        CLog::Info("no ink version detected");
        return;
    }
    DevInfo::SetLine("inkver", "ink v" + version);
    CLog::Info("ink version: v" + version);
}

::Ink::Value InkManager::GetVariable(std::string_view id) const {
    Extenssions::ThrowIfEmpty(id);
    return _story->variablesState().Get(id);
}

void InkManager::SetVariable(std::string_view id, ::Ink::Value value) {
    Extenssions::ThrowIfEmpty(id);
    // The text is taken before the value is moved into the story, as the log line below still
    // needs it.
    const std::string text = value.ToString();
    _story->variablesState().Set(id, std::move(value));
    CLog::Info("variable '" + std::string(id) + "' set to '" + text + "'", "navy");
}

std::string InkManager::EpisodeName() const { return GetVariable(kEpisodeName).ToString(); }

void InkManager::EpisodeName(std::string_view name) { SetVariable(kEpisodeName, ::Ink::Value::String(std::string(name))); }

InkManager::Snapshot InkManager::TakeSnapshot() {
    Snapshot snap;
    snap.state = _story->state().ToJson();
    // The warmup record is shared by the whole factory and written by commands while they are
    // built, as EroCardCommand does, so the copy reflects commands built so far.
    snap.warmup = Model::Ink::InkCommandFactory::Warmup();
    return snap;
}

// An empty state leaves the story where it stands, yet the warmup commands are still rebuilt from
// the record.
void InkManager::ApplySnapshot(const Snapshot& snap) {
    if (!snap.state.empty()) {
        try {
            _story->state().LoadJson(MovedToThisBuild(snap.state, _storyJson));
        } catch (const ::Ink::Error&) {
            // A state refused half-way is no state: the story starts over.
            _story->ResetState();
            // The reset state no longer has the session's seed, so it is set again to keep a
            // replay repeatable.
            SeedStory(*_story);
            _warmupCommands.clear();
            throw;
        }
    }
    _warmupCommands = Model::Ink::InkCommandFactory::BuildWarmupCommands(snap.warmup);
}

void InkManager::MakeChoice_farcall(int index) { _story->ChooseChoiceIndex(index); }

void InkManager::JumpTo(const std::string& path) {
    Extenssions::ThrowIfEmpty(path);
    // Checked before anything changes, so a wrong path leaves the position and the jump count as
    // they were.
    if (!_story->HasContainerAt(path))
        throw Engine::ArgumentError("the story has no knot or stitch '" + path + "'");
    _story->ChoosePathString(path);
    ++_jumps;
    CLog::Info("jumped to '" + path + "'", "navy");
}

std::vector<std::string> InkManager::VariableNames() const { return _story->variablesState().Names(); }

// The phases fall through, so one call can cross several of them. With two warmup commands, calls
// one and two return those, and the third ends the warmup and goes straight on to the story. After
// the end, further calls return false with no current command.
bool InkManager::Enumerator::MoveNext() {
    InkManager& host = *_host;
    switch (_phase) {
        case EPhase::Start:
            CLog::Info("Yielding WARMUP commands", "orange");
            host.IsWarmupPhase = true;
            _phase = EPhase::Warmup;
            [[fallthrough]];
        case EPhase::Warmup:
            if (_warmupIndex < host._warmupCommands.size()) {
                _current = host._warmupCommands[_warmupIndex++];
                return true;
            }
            host._warmupCommands.clear();
            // Reached only when the consumer asks for more after the last warmup command, and
            // while IsWarmupPhase is still true.
            if (AudioManager* audio = Manager::Audio()) audio->RestoreStateFomSnapshot();
            host.IsWarmupPhase = false;
            CLog::Info("Yielding RUN commands", "orange");
            _phase = EPhase::Run;
            [[fallthrough]];
        case EPhase::Run:
            if (NextLine()) return true;
            _phase = EPhase::Ended;
            [[fallthrough]];
        case EPhase::Ended:
            _current.reset();
            return false;
    }
    return false;
}

bool InkManager::Enumerator::NextLine() {
    InkManager& host = *_host;
    ::Ink::Story& story = *host._story;
    // Without this check an unanswered choice point would be offered a second time, with an empty
    // line.
    if (!story.canContinue() && !story.currentChoices().empty())
        throw Engine::InvalidOperationError("the story waits for an answer to its choice point");
    std::string text = story.canContinue() ? Model::Ink::TaggedText::NormalizeText(story.Continue()) : std::string();
    // Blank lines are skipped together with their tags: after "", "" and "Hello", only "Hello" is
    // left, with its own tags. If the text runs out first, the line stays empty, but choices may
    // still follow it.
    while (text.empty()) {
        if (!story.canContinue()) {
            CLog::Info("Can't continue, maybe incompatible save file");
            break;
        }
        CLog::Info("Ink empty line found, skipping", "purple");
        text = Model::Ink::TaggedText::NormalizeText(story.Continue());
    }
    Model::Ink::TaggedText line(std::move(text), story.currentTags());
    if (story.canContinue()) {
        _current = host._commandFactory.FromTextLine(line);
        return true;
    }
    if (const auto choices = story.currentChoices(); !choices.empty()) {
        std::weak_ptr<char> alive = host._lifetime;
        // The jump count is copied when the choice is offered: one offered at 0 and answered after
        // a jump finds 1 and is ignored. The lifetime test must come first, since reading
        // host._jumps needs a living host.
        _current = host._commandFactory.FromChoice(line, choices, [&host, alive, jumps = host._jumps](int index) {
            if (alive.expired()) {
                CLog::Error("choice " + std::to_string(index) + " answered after its story was closed");
                return;
            }
            if (jumps != host._jumps) {
                CLog::Info("choice " + std::to_string(index) + " answered after a jump: the story goes on from there");
                return;
            }
            host.MakeChoice_farcall(index);
        });
        return true;
    }
    for (const std::string& error : host._errors) CLog::Error(error);
    host._errors.clear();
    return false;
}

}  // namespace Kalvo::Managers
