// kalvo-lint: checks compiled stories against the story grammar and the content folder without
// playing them. Prints each finding with its place and line; exits 1 when any error was found.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ContentIndex.h"
#include "InkSource.h"
#include "OverflowCheck.h"
#include "engine/core/ChildProcess.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "StoryGraph.h"
#include "StoryLinter.h"
#include "StoryReader.h"

namespace {
constexpr const char* kUsage =
    "usage: kalvo-lint [--content-dir DIR] STORY.json|STORY.ink...\n"
    "       kalvo-lint --map STORY.json|STORY.ink OUT.svg\n"
    "       kalvo-lint --overflow [--content-dir DIR]\n"
    "  Checks every line and tag of stories against the story grammar and the content. An ink source\n"
    "  is compiled with the project's ink compiler first, and each finding names its file and line.\n"
    "  --map draws the knots, stitches, choices and diverts as a graph with Graphviz's dot.\n"
    "  --overflow lays out every interface text of the scenes in its own rectangle, in each language\n"
    "  of the localization table and in the pseudo one, and lists those that do not fit.\n"
    "  Exit status: 0 clean (warnings allowed), 1 errors found, 2 a file is unreadable, no story or no content folder.\n";

// Returns the exit status, so main can end with "return Usage()" on a bad call. Asking for help
// prints the same text to standard output and exits 0 instead.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

// Rebuilds a line roughly as written, for the quote under a finding: text "Hello" with tags "mia"
// and "smile" gives "Hello #mia #smile".
std::string LineForm(const KalvoLint::StoryLine& line) {
    std::string out = line.text;
    for (const auto& tag : line.tags) out += " #" + tag;
    return out;
}

// One story's result. main folds these into the exit status, where Unreadable (2) outranks Errors
// (1).
enum class Outcome { Clean, Errors, Unreadable };

// Reads a compiled story, or compiles an ink source; answers the outcome when it could not.
std::optional<Outcome> LoadStory(const std::string& storyFile, std::string& text, std::optional<KalvoLint::SourceMap>& sources) {
    if (storyFile.ends_with(".ink")) {
        std::error_code ec;
        // The error_code form answers false for a path that cannot be examined, where the other
        // form would throw past the callers.
        if (!std::filesystem::is_regular_file(storyFile, ec)) {
            std::cerr << "kalvo-lint: no ink source " << storyFile << "\n";
            return Outcome::Unreadable;
        }
        KalvoLint::CompiledInk compiled;
        std::string error;
        const auto outcome = KalvoLint::CompileInkSource(storyFile, compiled, error);
        // Printed before the outcome is looked at, so warnings show even when the source compiles.
        std::cerr << compiled.messages;  // the compiler's own warnings, or its errors
        switch (outcome) {
            // A refused source is the story's own error, so it goes to standard output like a
            // finding and counts as exit status 1. An unavailable compiler says nothing about the
            // story and counts as 2.
            case KalvoLint::CompileOutcome::Refused:
                std::cout << storyFile << ": error: the ink compiler refused the source (its errors are above)\n";
                return Outcome::Errors;
            case KalvoLint::CompileOutcome::Unavailable:
                std::cerr << "kalvo-lint: " << storyFile << ": " << error << "\n";
                return Outcome::Unreadable;
            case KalvoLint::CompileOutcome::Compiled: break;
        }
        text = std::move(compiled.json);
        // Set only for an ink source. LintOne takes an empty map to mean a compiled story, whose
        // findings then carry no source line.
        sources = std::move(compiled.lines);
        return std::nullopt;
    }
    try {
        text = Engine::ReadFile(storyFile);
    } catch (const Engine::IOError& e) {
        std::cerr << "kalvo-lint: " << e.what() << "\n";
        return Outcome::Unreadable;
    }
    return std::nullopt;
}

Outcome LintOne(const std::string& storyFile, const KalvoLint::ContentIndex& content) {
    std::string text;
    std::optional<KalvoLint::SourceMap> sources;
    if (auto failed = LoadStory(storyFile, text, sources)) return *failed;

    KalvoLint::StoryText story;
    // A story the runtime cannot load ends only this file; main goes on with the next one.
    try {
        story = KalvoLint::StoryReader::Read(text);
    } catch (const std::exception& e) {
        std::cerr << "kalvo-lint: " << storyFile << ": " << e.what() << "\n";
        return Outcome::Unreadable;
    }
    auto findings = KalvoLint::StoryLinter(story, content).Run();
    if (sources) {
        // In the order an author reads the sources: file by file, line by line.
        auto at = [&](const KalvoLint::Finding& f) {
            const auto place = f.line >= 0 ? sources->Find(story.lines[f.line].path) : std::nullopt;
            return place ? std::pair(place->file != storyFile, std::pair(place->file, place->line))
                         : std::pair(false, std::pair(std::string(), -1));
        };
        // Stable, so several findings on one source line keep the order in which the linter
        // reported them.
        std::stable_sort(findings.begin(), findings.end(), [&](const auto& a, const auto& b) { return at(a) < at(b); });
    }

    int errors = 0, warnings = 0;
    for (const auto& f : findings) {
        const bool error = f.severity == KalvoLint::Severity::Error;
        (error ? errors : warnings)++;
        // Builds, for example, "b.ink:9: inn.cellar: error: message [note]", or "b.ink: a.ink:3:
        // ..." when the line came from an included file. A compiled story has no line number, and
        // a finding about the whole story has neither place nor quoted line.
        std::cout << storyFile;
        if (f.line >= 0 && sources) {
            // The line the compiler read the content from; an INCLUDE names another file.
            if (auto at = sources->Find(story.lines[f.line].path)) {
                if (at->file != storyFile) std::cout << ": " << at->file;
                std::cout << ":" << at->line;
            }
        }
        std::cout << ": ";
        if (f.line >= 0) std::cout << story.lines[f.line].Place() << ": ";
        std::cout << (error ? "error: " : "warning: ") << f.message;
        if (!f.note.empty()) std::cout << " [" << f.note << "]";
        std::cout << "\n";
        if (f.line >= 0) std::cout << "    | " << LineForm(story.lines[f.line]) << "\n";
    }
    std::cout << storyFile << ": " << story.lines.size() << " lines, " << errors << " error(s), " << warnings
              << " warning(s)\n";
    // Warnings are counted and printed but leave the outcome Clean.
    return errors > 0 ? Outcome::Errors : Outcome::Clean;
}

// Draws the story's graph with Graphviz: the DOT text goes through a temporary file, and dot runs
// by its argument vector, so no file name ever meets a shell.
int MapOne(const std::string& storyFile, const std::string& svgFile) {
    std::string text;
    std::optional<KalvoLint::SourceMap> sources;
    // The same mapping as main's: a refused source exits 1, anything that could not be read exits
    // 2.
    if (auto failed = LoadStory(storyFile, text, sources)) return *failed == Outcome::Errors ? 1 : 2;
    std::string dot;
    try {
        dot = KalvoLint::StoryGraphDot(text);
    } catch (const std::exception& e) {
        std::cerr << "kalvo-lint: " << storyFile << ": " << e.what() << "\n";
        return 2;
    }
    const std::string dotFile = svgFile + ".dot";
    // The stream is a temporary that closes at the end of this condition, so the text is on file
    // before dot opens it.
    if (!(std::ofstream(dotFile) << dot)) {
        std::cerr << "kalvo-lint: cannot write " << dotFile << "\n";
        return 2;
    }
    std::string error;
    const int status = Engine::RunChildProcess({"dot", "-Tsvg", "-o", svgFile, dotFile}, &error);
    std::error_code ec;
    // Runs before the status is checked, so the temporary file goes away when dot fails too. The
    // error code keeps a failed removal from throwing.
    std::filesystem::remove(dotFile, ec);
    if (status != 0) {
        // An empty error means there is only dot's exit status to report.
        std::cerr << "kalvo-lint: " << (error.empty() ? "dot failed with exit status " + std::to_string(status) : error)
                  << " (Graphviz draws the map: Debian's graphviz package)\n";
        return 2;
    }
    std::cout << storyFile << ": map written to " << svgFile << "\n";
    return 0;
}
// Answers 0 when all texts fit, 1 when some do not and 2 when the check itself failed; main merges
// this with the stories' results.
int CheckOverflowOf(const std::string& contentDir) {
    KalvoLint::OverflowReport report;
    try {
        // Lives only inside the try block, so the capture has ended before either the failure or
        // the report is printed.
        Engine::ScopedLogCapture quiet;  // each change of language logs a line
        report = KalvoLint::CheckOverflow(contentDir);
    } catch (const std::exception& e) {
        std::cerr << "kalvo-lint: " << e.what() << "\n";
        return 2;
    }
    for (const auto& o : report.overflows) {
        char sizes[96];
        std::snprintf(sizes, sizeof sizes, "needs %.0f x %.0f, has %.0f x %.0f", o.needWidth, o.needHeight, o.width, o.height);
        std::cout << o.file << ": " << o.object << ": " << o.key << " in " << o.language << " " << sizes
                  << ": \"" << o.text << "\"\n";
    }
    std::string languages;
    for (const auto& l : report.languages) languages += (languages.empty() ? "" : ", ") + l;
    std::cout << report.checked << " text(s) laid out in " << languages << "; " << report.overflows.size()
              << " do not fit\n";
    return report.overflows.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> storyFiles;
    std::string contentDir;
    bool overflow = false;
    // Handled before the content folder is looked for, since a map needs none. With any other
    // number of arguments, "--map" reaches the loop below and ends in the usage text.
    if (argc == 4 && std::string(argv[1]) == "--map") return MapOne(argv[2], argv[3]);
    // Read before the arguments so that --content-dir overrides it. An empty variable counts as
    // unset, and the built-in default applies only when neither gives a folder.
    if (const char* env = std::getenv("KALVO_CONTENT_DIR"); env && *env) contentDir = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last argument, without a value, it matches no branch and falls through to the
        // usage text.
        if (arg == "--content-dir" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (arg.starts_with("--content-dir=")) {
            // 14 is the length of "--content-dir=". An empty value leaves the folder empty, which
            // selects the default further down.
            contentDir = arg.substr(14);
        } else if (arg == "--overflow") {
            overflow = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!arg.starts_with("-")) {
            storyFiles.push_back(arg);
        } else {
            return Usage();
        }
    }
    if (storyFiles.empty() && !overflow) return Usage();
    if (contentDir.empty()) contentDir = KALVO_DEFAULT_CONTENT_DIR;
    // Without the folder every address would be reported missing, which blames the story.
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::cerr << "kalvo-lint: no content folder at " << contentDir << "\n";
        return 2;
    }

    // With no stories to check, the overflow result is the exit status and the content index is
    // not loaded.
    if (overflow && storyFiles.empty()) return CheckOverflowOf(contentDir);
    const int overflowStatus = overflow ? CheckOverflowOf(contentDir) : 0;
    // Loaded once and shared by all the stories, which only read it.
    const auto content = KalvoLint::ContentIndex::Load(contentDir);
    bool errors = false, unreadable = false;
    for (const std::string& file : storyFiles) {
        const Outcome outcome = LintOne(file, content);
        errors |= outcome == Outcome::Errors;
        unreadable |= outcome == Outcome::Unreadable;
    }
    // The worst result wins: one story with errors and one unreadable file give 2, errors or
    // overflowing texts alone give 1.
    return unreadable || overflowStatus == 2 ? 2 : errors || overflowStatus == 1 ? 1 : 0;
}
