/*
 * Runs the program from opening the front end to its exit status. Failures from start-up, frames,
 * the screenshot and the program's end are gathered in one list in the order they happen, so an
 * early one does not skip the later steps. The list then decides what is printed, whether the
 * error screen appears and which status is returned. Signals only set a flag, which the loop looks
 * at between frames.
 */
#include "app/kalvo/FrontEndLoop.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include "app/kalvo/ErrorScreen.h"
#include "engine/assets/Resources.h"
#include "engine/core/ExceptionText.h"
#include "engine/platform/HeadlessRenderer.h"
#include "engine/loop/Loop.h"
#include "engine/services/ShareService.h"

namespace Kalvo::App {

namespace {

// A signal handler may do very little; writing a flag of this type is allowed. Zero means no
// signal has come.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// Ctrl-C, a closed terminal or a system shutdown end the game the way closing its window does:
// the frame finishes and what is queued is saved.
void EndOnStopSignals() {
    // Cleared first, or a signal left over from an earlier run would end this one after a single
    // frame.
    stopSignal = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStopSignal);
}

Engine::FrontEndOptions OptionsFor(const LoopProgram& program) {
    Engine::FrontEndOptions options;
    // Both sizes must be positive; with one missing, the options keep their own defaults.
    if (program.width > 0 && program.height > 0) {
        options.width = program.width;
        options.height = program.height;
        options.exactSize = true;
    }
    options.fullscreen = program.fullscreen;
    const char* software = std::getenv("KALVO_SOFTWARE_RENDER");
    // Off when unset, empty or starting with 0; anything else turns it on, so "no" does too.
    options.software = software && *software && *software != '0';
    options.spriteDir = Engine::Resources::ContentDir().string();
    return options;
}

// The window's own pixels; the terminal's screen is painted off screen, as headless does.
std::optional<std::string> WriteScreenshot(Engine::FrontEnd& frontEnd, const std::string& path) {
    if (frontEnd.kind() != Engine::FrontEndKind::Terminal) {
        if (frontEnd.Screenshot(path)) return std::nullopt;
        return "cannot write the screenshot " + path;
    }
    Engine::RgbaImage image;
    std::string error;
    if (!Engine::HeadlessRenderer::Paint(frontEnd.lastFrame(), Engine::Resources::ContentDir().string(), image, &error))
        return "cannot paint the screenshot: " + error;
    if (!Engine::WritePng(path, image)) return "cannot write the screenshot " + path;
    return std::nullopt;
}

}  // namespace

int RunFrontEndLoop(Engine::FrontEndKind kind, long long frames, const LoopProgram& program) {
    std::string error;
    auto frontEnd = Engine::FrontEnd::Create(kind, OptionsFor(program), &error);
    if (!frontEnd) {
        std::cerr << "kalvo: cannot open the window (" << error << "); try --tui or --headless\n";
        return 1;
    }
    frontEnd->ConfigureClock();
    frontEnd->Attach();
    EndOnStopSignals();
    // The share sheet draws what the player sees (the renderer draws at the screen's own size).
    Engine::ShareService::SetScreenCapture(
        [&frontEnd](const std::filesystem::path& png, int) { return !WriteScreenshot(*frontEnd, png.string()); });

    std::vector<std::string> failures;
    try {
        if (program.open) program.open(*frontEnd);
        if (program.build) program.build();
        // A negative count never reaches the limit, 0 runs no frame, and 3 runs i from 0 to 2.
        for (long long i = 0; frames < 0 || i < frames; ++i) {
            // A try of its own, so that a failed frame is not reported as a failed start by the
            // outer one.
            try {
                frontEnd->RunFrame();
            } catch (...) {
                failures.push_back("a frame failed: " + Engine::ExceptionText(std::current_exception()));
                break;
            }
            // Asked before the quit test, so a failure in the very frame the player quits still
            // counts.
            if (program.failure)
                if (auto failed = program.failure()) {
                    failures.push_back(*failed);
                    break;
                }
            // The player closed the window or typed "q", or the game itself asked to quit.
            if (frontEnd->quitRequested() || Engine::MainLoop().quitRequested() || stopSignal) break;
        }
    } catch (...) {
        failures.push_back("cannot start: " + Engine::ExceptionText(std::current_exception()));
    }
    if (!program.screenshot.empty())
        if (auto failed = WriteScreenshot(*frontEnd, program.screenshot)) failures.push_back(*failed);
    if (program.end)
        if (auto failed = program.end()) failures.push_back(*failed);

    // The capture function refers to the local frontEnd, so it must be dropped before this
    // function returns.
    Engine::ShareService::SetScreenCapture(nullptr);
    for (const auto& failure : failures) std::cerr << "kalvo: " << failure << "\n";
    // The first failure is shown, as later ones may only follow from it; stderr has them all.
    if (!failures.empty() && kind == Engine::FrontEndKind::Window) ShowErrorScreen(*frontEnd, failures.front());
    return failures.empty() ? 0 : 1;
}

}  // namespace Kalvo::App
