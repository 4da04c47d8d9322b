// kalvo-lint: checks compiled stories against the story grammar and the content folder without
// playing them. Prints each finding with its place and line; exits 1 when any error was found.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentIndex.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "StoryLinter.h"
#include "StoryReader.h"

namespace {
constexpr const char* kUsage =
    "usage: kalvo-lint [--content-dir DIR] STORY.json...\n"
    "  Checks every line and tag of compiled stories against the story grammar and the content.\n"
    "  Exit status: 0 clean (warnings allowed), 1 errors found, 2 a file is unreadable, no story or no content folder.\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

std::string LineForm(const KalvoLint::StoryLine& line) {
    std::string out = line.text;
    for (const auto& tag : line.tags) out += " #" + tag;
    return out;
}

enum class Outcome { Clean, Errors, Unreadable };

Outcome LintOne(const std::string& storyFile, const KalvoLint::ContentIndex& content) {
    std::string text;
    try {
        text = Engine::ReadFile(storyFile);
    } catch (const Engine::IOError& e) {
        std::cerr << "kalvo-lint: " << e.what() << "\n";
        return Outcome::Unreadable;
    }

    KalvoLint::StoryText story;
    try {
        story = KalvoLint::StoryReader::Read(text);
    } catch (const std::exception& e) {
        std::cerr << "kalvo-lint: " << storyFile << ": " << e.what() << "\n";
        return Outcome::Unreadable;
    }
    const auto findings = KalvoLint::StoryLinter(story, content).Run();

    int errors = 0, warnings = 0;
    for (const auto& f : findings) {
        const bool error = f.severity == KalvoLint::Severity::Error;
        (error ? errors : warnings)++;
        std::cout << storyFile << ": ";
        if (f.line >= 0) std::cout << story.lines[f.line].Place() << ": ";
        std::cout << (error ? "error: " : "warning: ") << f.message;
        if (!f.note.empty()) std::cout << " [" << f.note << "]";
        std::cout << "\n";
        if (f.line >= 0) std::cout << "    | " << LineForm(story.lines[f.line]) << "\n";
    }
    std::cout << storyFile << ": " << story.lines.size() << " lines, " << errors << " error(s), " << warnings
              << " warning(s)\n";
    return errors > 0 ? Outcome::Errors : Outcome::Clean;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> storyFiles;
    std::string contentDir;
    if (const char* env = std::getenv("KALVO_CONTENT_DIR"); env && *env) contentDir = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content-dir" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (arg.starts_with("--content-dir=")) {
            contentDir = arg.substr(14);
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!arg.starts_with("-")) {
            storyFiles.push_back(arg);
        } else {
            return Usage();
        }
    }
    if (storyFiles.empty()) return Usage();
    if (contentDir.empty()) contentDir = KALVO_DEFAULT_CONTENT_DIR;
    // Without the folder every address would be reported missing, which blames the story.
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::cerr << "kalvo-lint: no content folder at " << contentDir << "\n";
        return 2;
    }

    const auto content = KalvoLint::ContentIndex::Load(contentDir);
    bool errors = false, unreadable = false;
    for (const std::string& file : storyFiles) {
        const Outcome outcome = LintOne(file, content);
        errors |= outcome == Outcome::Errors;
        unreadable |= outcome == Outcome::Unreadable;
    }
    return unreadable ? 2 : errors ? 1 : 0;
}
