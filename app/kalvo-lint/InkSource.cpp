/*
 * Compiles an ink source by running a Node.js script as a child process and reading its output
 * files back from a temporary folder, removed before returning.
 */
#include "InkSource.h"

#include <stdlib.h>

#include "engine/core/ChildProcess.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"

namespace KalvoLint {

namespace fs = std::filesystem;

CompileOutcome CompileInkSource(const fs::path& source, CompiledInk& out, std::string& error) {
    std::string pattern = (fs::temp_directory_path() / "kalvo-ink-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder";
        return CompileOutcome::Unavailable;
    }
    const fs::path dir = pattern;
    const fs::path json = dir / "story.json", lines = dir / "story.lines.json", messages = dir / "messages.txt";
    const int status = Engine::RunChildProcess(
        {"node", std::string(KALVO_INK_TOOLS_DIR) + "/compile-lines.mjs", source.string(), json.string(), lines.string()},
        &error, messages.string());
    // Read before the status is judged, because both a refusal and a failed run report these
    // messages.
    try {
        out.messages = Engine::TryReadFile(messages).value_or("");
    } catch (const Engine::IOError&) {
    }
    CompileOutcome outcome = CompileOutcome::Compiled;
    // Status 1 alone means the source was refused; any other non-zero status counts as the
    // compiler being unavailable.
    if (status == 1) {
        outcome = CompileOutcome::Refused;
    } else if (status != 0) {
        if (error.empty()) error = "the ink compiler failed (exit status " + std::to_string(status) + "): " + out.messages;
        outcome = CompileOutcome::Unavailable;
    } else {
        try {
            out.json = Engine::ReadFile(json);
            out.lines = SourceMap::Parse(Engine::ReadFile(lines));
        } catch (const Engine::Error& e) {
            error = e.what();
            outcome = CompileOutcome::Unavailable;
        }
    }
    // The error code keeps a failed cleanup from throwing away the outcome.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return outcome;
}

}  // namespace KalvoLint
