/*
 * Keeps an ink source playing while it is being edited. Build compiles the source and starts the
 * first play; after that Frame, called from the front-end loop, reports how a play ended, finishes
 * a reload and looks for a new time stamp. A compiled build goes to the preview folder, from there
 * into the story session, and its flow runs as _play. A change during a play takes two steps: the
 * play is cancelled and the build waits in _pending until the play has completed, then the restore
 * point is moved and the new build starts.
 */
#include "app/kalvo/StoryWatch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/kalvo-lint/InkSource.h"
#include "game/persistence/StoryStateMigration.h"
#include "app/kalvo/ErrorScreen.h"
#include "app/kalvo/FrontEndLoop.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/StorySession.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/persistence/FileManager.h"

namespace Kalvo::App {

namespace fs = std::filesystem;

namespace {

// How often the source's time stamp is looked at.
constexpr auto kLookEvery = std::chrono::milliseconds(300);

class Preview {
public:
    // A source tales/park.ink compiles to preview/park.json in the data folder; sources with the
    // same stem share that name.
    explicit Preview(fs::path source) : _source(std::move(source)) {
        _compiled = Engine::Paths::DataDir() / "preview" / (_source.stem().string() + ".json");
    }

    void Build() {
        fs::create_directories(_compiled.parent_path());
        // The stamp is taken before compiling, so a save made while the compiler runs still
        // differs at the next look.
        _stamp = Stamp();
        if (auto json = Compile()) Start(std::move(*json));
    }

    // After every frame: a finished or failed play, a reload due, a changed source.
    void Frame() {
        // Clearing _play below makes each ending show once. A play cancelled for a reload is left
        // to the next block, which does not ask for its result.
        if (_play.valid() && _play.IsCompleted() && !_reloading) {
            try {
                _play.Result();
                ShowMessage("The story has ended", "Save the source to play it again.", "");
            } catch (const Engine::OperationCanceledError&) {
            } catch (...) {
                ShowMessage("The story stopped", "Fix the source and save it to play on.", Engine::ExceptionText(std::current_exception()));
            }
            _play = {};
        }
        if (_reloading && _play.IsCompleted()) {
            _play = {};
            _reloading = false;
            // Must come before Start, which overwrites _json: the move needs both the old and the
            // new build.
            MoveRestorePoint(_json, _pending);
            Start(std::move(_pending));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now < _nextLook) return;
        _nextLook = now + kLookEvery;
        const auto stamp = Stamp();
        // Any difference counts, not just a later time, so putting back an older copy of the
        // source also reloads it.
        if (stamp == _stamp) return;
        _stamp = stamp;
        auto json = Compile();
        // A refused source leaves the running play alone, and its stamp is already stored, so it
        // is not compiled again until it changes.
        if (!json) return;
        if (_play.valid() && !_play.IsCompleted()) {
            // The play saves its place after each line; it ends at its next wait.
            _pending = std::move(*json);
            // A second save before the play ends comes through here again and replaces _pending:
            // with A playing and B, then C saved, B is never played and the restore point moves
            // straight from A to C.
            _reloading = true;
            _cancel.Cancel();
            return;
        }
        _play = {};
        // _json is empty while no build has started yet, as after a refused first compile; there
        // is then no old build to move from.
        if (!_json.empty()) MoveRestorePoint(_json, *json);
        Start(std::move(*json));
    }

    // Taken down from user to used: the play refers to the flows, and the flows refer to the
    // session.
    std::optional<std::string> End() {
        _play = {};
        _flow.reset();
        _previous.reset();
        _session.reset();
        return EndGame();
    }

private:
    // With the error code a source that is missing for a moment, as when an editor replaces it,
    // gives the minimum time instead of throwing.
    fs::file_time_type Stamp() const {
        std::error_code ec;
        return fs::last_write_time(_source, ec);
    }

    std::optional<std::string> Compile() {
        KalvoLint::CompiledInk compiled;
        std::string error;
        switch (KalvoLint::CompileInkSource(_source, compiled, error)) {
            case KalvoLint::CompileOutcome::Compiled: HideMessage(); return std::move(compiled.json);
            case KalvoLint::CompileOutcome::Refused: ShowMessage("The ink compiler refused the source", "Fix it and save: the preview goes on.", compiled.messages); break;
            case KalvoLint::CompileOutcome::Unavailable: ShowMessage("The ink compiler cannot run", "", error); break;
        }
        return std::nullopt;
    }

    void Start(std::string json) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the session is given the path.
        std::ofstream(_compiled) << json;
        _json = std::move(json);
        if (_session)
            _session->Reload(_compiled.string());
        else
            _session = std::make_unique<StorySession>(_compiled.string());
        // A reload has cancelled the old source, so each play gets a new one.
        _cancel = Engine::CancellationTokenSource();
        // The flow before last is destroyed here, after its play is over: when C starts, B becomes
        // _previous and A goes. PlayAsync deactivates B before it activates C.
        _previous = std::move(_flow);
        _flow = _session->MakeFlow();
        _flow->rethrowFailures = true;  // shown on the preview's own page, with the way on
        _play = StorySession::PlayAsync(*_flow, _previous.get(), _cancel.Token());
        CLog::Info("preview: playing " + _source.string(), "yellow");
    }

    // The restore point of the old build, moved where the new build lost its place; gone when it
    // has nowhere to go, so the new build starts the episode over.
    void MoveRestorePoint(const std::string& oldJson, const std::string& newJson) {
        auto* files = Managers::Manager::Files();
        if (!files) return;
        using EType = Managers::FileManager::EType;
        std::string text;
        try {
            if (!files->TryReadText(EType::Current, [&](std::string& t) { text = std::move(t); })) return;
            auto point = nlohmann::json::parse(text);
            const std::string state = point.at("ink").at("state").get<std::string>();
            // An empty state holds no place in the story, so the point is left as it is.
            if (state.empty()) return;
            const auto moved = Persistence::MigrateStoryState(state, oldJson, newJson);
            for (const auto& m : moved.moves)
                CLog::Info("preview: " + m.from + (m.to.empty() ? " is lost" : " moves to '" + m.to + "'") + " (" + m.why + ")", "yellow");
            if (moved.lost) {
                files->ClearProgressToEpisode();
                return;
            }
            // Just the ink state is replaced; the rest of the restore point is written back as it
            // was read.
            point["ink"]["state"] = moved.state;
            files->WriteText(point.dump(), EType::Current);
        } catch (const std::exception& e) {
            CLog::Error(std::string("preview: the restore point cannot be moved, the episode starts over: ") + e.what());
            // Reached for a point that does not parse, lacks a key or cannot be migrated; clearing
            // it keeps the old state from meeting the new build.
            files->ClearProgressToEpisode();
        }
    }

    void ShowMessage(const std::string& title, const std::string& hint, const std::string& message) {
        HideMessage();
        if (!message.empty()) CLog::Error("preview: " + title + ":\n" + message);
        // The page's text is one paragraph: the compiler's lines run on.
        std::string shown;
        for (char c : message) {
            const char put = c == '\n' || c == '\t' ? ' ' : c;
            // Runs of blanks become one and leading ones go: "a:", a line break, a tab and "b"
            // show as "a: b". The log above keeps the lines.
            if (!(put == ' ' && (shown.empty() || shown.back() == ' '))) shown += put;
        }
        _message = &BuildErrorScreen(shown, title, hint);
    }

    void HideMessage() {
        if (_message) Engine::Scenes().Unload(*_message);
        _message = nullptr;
    }

    fs::path _source, _compiled;
    fs::file_time_type _stamp{};
    std::chrono::steady_clock::time_point _nextLook{};
    // The build last started, and the one waiting for the play to end; _pending has meaning only
    // while _reloading is set.
    std::string _json, _pending;
    bool _reloading = false;
    std::unique_ptr<StorySession> _session;
    std::unique_ptr<StorySession::Flow> _flow, _previous;
    Engine::CancellationTokenSource _cancel;
    Engine::Task<> _play;
    Engine::Scene* _message = nullptr;
};

}  // namespace

int RunStoryWatch(Engine::FrontEndKind kind, long long frames, const std::string& inkPath, const std::string& screenshot,
                  std::function<void(Engine::FrontEnd&)> open) {
    Preview preview(inkPath);
    LoopProgram program;
    program.build = [&] { preview.Build(); };
    // The loop's failure check serves as the per-frame hook. It reports no failure, so a broken
    // story leaves the preview running.
    program.failure = [&]() -> std::optional<std::string> {
        preview.Frame();
        return std::nullopt;
    };
    program.end = [&] { return preview.End(); };
    program.screenshot = screenshot;
    program.open = std::move(open);
    return RunFrontEndLoop(kind, frames, program);
}

}  // namespace Kalvo::App
