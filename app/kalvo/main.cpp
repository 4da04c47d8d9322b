// kalvo: the game. Parses the command line, points the engine at the data and content folders,
// then runs the spine, one story or the interface demo in a window, the terminal or headless.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kalvo/ConsolePanel.h"
#include "app/kalvo/FrontEndLoop.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Options.h"
#include "app/kalvo/SessionRecording.h"
#include "app/kalvo/Spine.h"
#include "app/kalvo/StoryWatch.h"
#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/loop/Reset.h"
#include "game/ui/UiDemo.h"

#include <unistd.h>

namespace {

Engine::FrontEndKind KindOf(Kalvo::App::FrontEnd f) {
    switch (f) {
        case Kalvo::App::FrontEnd::Terminal: return Engine::FrontEndKind::Terminal;
        case Kalvo::App::FrontEnd::Headless: return Engine::FrontEndKind::Headless;
        case Kalvo::App::FrontEnd::Window: break;
    }
    return Engine::FrontEndKind::Window;
}

// In the terminal the screen is the game: the log goes to a file of the data folder instead of
// between its screens. Errors that end the game are still printed on the terminal.
std::FILE* MoveLogOffTheTerminal(Engine::FrontEndKind kind) {
    if (kind != Engine::FrontEndKind::Terminal || !isatty(STDERR_FILENO)) return nullptr;
    std::FILE* file = std::fopen((Engine::Paths::DataDir() / "kalvo.log").c_str(), "a");
    if (file) Engine::Log::SetDefaultOutput(file);
    return file;
}

// The options of a replay: the recorded session's, watched as the command line asks, for as
// many frames as it ran, on a screen of its size.
std::optional<Kalvo::App::Options> ReplayOptions(const Kalvo::App::SessionRecording& session,
                                                 const std::vector<std::string>& args, std::string& error) {
    const auto replayArgs = session.ReplayArgs(args, error);
    if (!replayArgs) return std::nullopt;
    auto options = Kalvo::App::ParseOptions(*replayArgs, error);
    if (!options) {
        error = "the recorded session's options: " + error;
        return std::nullopt;
    }
    if (options->frames < 0)
        if (const auto frames = session.recordedFrames()) options->frames = *frames;
    if (options->width == 0) {
        options->width = session.screenWidth();
        options->height = session.screenHeight();
    }
    return options;
}

// A replay without --data-dir plays in a new temporary folder, never over the player's saves.
bool MakeReplayFolder(Kalvo::App::Options& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvo-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "kalvo: cannot create a folder for the replay\n";
        return false;
    }
    options.dataDir = pattern;
    std::cerr << "kalvo: replaying in " << pattern << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto options = Kalvo::App::ParseOptions(args, error);
    if (!options) {
        std::cerr << "kalvo: " << error << "\n" << Kalvo::App::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Kalvo::App::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "kalvo " << Engine::App::version() << "\n";
        return 0;
    }
    std::unique_ptr<Kalvo::App::SessionRecording> session;
    if (!options->replay.empty()) {
        session = Kalvo::App::SessionRecording::Replay(options->replay, error);
        if (!session || !(options = ReplayOptions(*session, args, error))) {
            std::cerr << "kalvo: " << error << "\n";
            return 2;
        }
        if (options->dataDir.empty() && !MakeReplayFolder(*options)) return 1;
        if (!session->RestoreFolders(options->dataDir, error)) {
            std::cerr << "kalvo: " << error << "\n";
            return 1;
        }
    } else if (!options->dataDir.empty()) {
        Engine::Paths::SetDataDir(options->dataDir);
    }
    std::error_code ec;
    std::filesystem::create_directories(Engine::Paths::DataDir(), ec);
    if (ec) {
        std::cerr << "kalvo: cannot create the data folder " << Engine::Paths::DataDir() << ": " << ec.message() << "\n";
        return 1;
    }
    Engine::Resources::SetContentDir(Kalvo::App::ContentDirFor(options->contentDir));
    if (!std::filesystem::is_directory(Engine::Resources::ContentDir(), ec)) {
        std::cerr << "kalvo: no content folder at " << Engine::Resources::ContentDir().string() << "\n";
        return 1;
    }
    const auto kind = KindOf(options->frontEnd);
    bool terminal = kind == Engine::FrontEndKind::Terminal;
    if (!options->record.empty()) {
        session = Kalvo::App::SessionRecording::Record(options->record, args, terminal, options->plain, error);
        if (!session) {
            std::cerr << "kalvo: " << error << "\n";
            return 1;
        }
    }
    if (session && session->replaying()) {
        // The game reads as it did in the recorded front end (the terminal shows lines at once).
        terminal = session->recordedTerminal();
        options->plain = session->recordedPlain();
    }

    if (options->fresh) Kalvo::App::ForgetProgress();

    int code = 0;
    Kalvo::App::ApplyReadingOptions(*options, terminal);
    Kalvo::App::SpineOptions spine;
    spine.width = options->width;
    spine.height = options->height;
    spine.fullscreen = options->fullscreen;
    spine.game = {options->language, options->fast};
    if (session) session->Seed();
    // The session records the keys of the console too, so a replay runs its commands again.
    Kalvo::App::ConsolePanel console;
    spine.open = [&session, &console](Engine::FrontEnd& frontEnd) {
        if (session) session->Open(frontEnd);
        console.Attach(frontEnd);
    };
    std::FILE* logFile = MoveLogOffTheTerminal(kind);
    try {
        Kalvo::App::RegisterGameTypes();
        if (options->demoUi) {
            Kalvo::App::LoopProgram demo;
            demo.build = [] { Kalvo::View::LoadUiDemo(); };
            demo.open = spine.open;
            demo.screenshot = options->screenshot;
            code = Kalvo::App::RunFrontEndLoop(kind, options->frames, demo);
        } else if (options->watch) {
            code = Kalvo::App::RunStoryWatch(kind, options->frames, options->story, options->screenshot, spine.open);
        } else if (options->store) {
            code = Kalvo::App::RunStore(kind, options->frames, options->screenshot, spine);
        } else if (!options->story.empty()) {
            code = Kalvo::App::RunStory(kind, options->frames, options->story, options->screenshot, spine);
        } else {
            code = Kalvo::App::RunSpine(kind, options->frames, options->screenshot, spine);
        }
    } catch (...) {
        std::cerr << "kalvo: " << Engine::ExceptionText(std::current_exception()) << "\n";
        code = 1;
    }
    if (session) session->Finish();
    Engine::Shutdown();
    if (logFile) {
        Engine::Log::SetDefaultOutput(nullptr);
        std::fclose(logFile);
    }
    return code;
}
