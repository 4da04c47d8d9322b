#pragma once
// Owns the running story of one episode: plays the compiled story on the ink runtime and hands the
// gameplay flow its commands, first those that rebuild a restored stage, then one per story line
// or choice point. Gives access to story variables and takes and applies its part of a restore point.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Manager.h"
#include "game/persistence/ISnapshot.h"
#include "game/story/InkCommandFactory.h"
#include "game/story/InkSnapshot.h"
#include "ink/runtime/Value.h"

namespace Ink { class Story; }

namespace Kalvo::Managers {

class InkManager final : public Manager, public Model::IRestorable<Model::Ink::InkSnapshot> {
public:
    using Snapshot = Model::Ink::InkSnapshot;
    using CommandPtr = Model::Ink::InkCommandPtr;

    // The sequence of commands; left by its consumer, it has no other end than the story's.
    class Enumerator {
    public:
        explicit Enumerator(InkManager& host) : _host(&host) {}
        // Builds the next command; false once the story has ended. Grammar errors of the line
        // reached are raised here.
        bool MoveNext();
        const CommandPtr& Current() const { return _current; }

    private:
        enum class EPhase { Start, Warmup, Run, Ended };
        bool NextLine();

        InkManager* _host;
        EPhase _phase = EPhase::Start;
        std::size_t _warmupIndex = 0;
        CommandPtr _current;
    };

    // The empty-string error for an empty text; the runtime's FormatError for one it cannot read.
    explicit InkManager(std::string_view storyJson);
    ~InkManager() override;

    bool IsWarmupPhase = false;

    // Each call starts a new sequence over the same story.
    Enumerator GetEnumerator() { return Enumerator(*this); }

    // The empty-string error for an empty id; the runtime's UsageError for an undeclared one.
    ::Ink::Value GetVariable(std::string_view id) const;
    void SetVariable(std::string_view id, ::Ink::Value value);
    std::string EpisodeName() const;
    void EpisodeName(std::string_view name);

    Snapshot TakeSnapshot() override;
    // A position the story no longer has (a restore point of an older build) moves to the start
    // of the nearest enclosing knot or stitch it still has.
    void ApplySnapshot(const Snapshot& snap) override;

    // The answer callback of the choice commands: chooses by the runtime's choice index.
    void MakeChoice_farcall(int index);

    // The debug console's jump: the story goes on from the start of a knot or stitch ("knot",
    // "knot.stitch") at its next line; an option shown before the jump answers nothing. The
    // runtime's error for a place the story does not have.
    void JumpTo(const std::string& path);
    // Every global variable of the story, in declaration order.
    std::vector<std::string> VariableNames() const;

private:
    void ReportVersion();

    Model::Ink::InkCommandFactory _commandFactory;
    std::vector<CommandPtr> _warmupCommands;
    std::unique_ptr<::Ink::Story> _story;
    std::string _storyJson;  // to move a restored position this build no longer has
    std::vector<std::string> _errors;  // runtime errors, logged when the story ends
    int _jumps = 0;                    // choices offered before the last jump are void
    // Lets the choice callbacks know whether this host still lives when they are answered.
    std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

}  // namespace Kalvo::Managers
