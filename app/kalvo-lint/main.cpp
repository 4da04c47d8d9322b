// kalvo-lint: checks a compiled story against the story grammar and the content folder without
// playing it. Prints each finding with its place and line; exits 1 when any error was found.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ContentIndex.h"
#include "StoryLinter.h"
#include "StoryReader.h"

namespace {
int Usage() {
    std::cerr << "usage: kalvo-lint [--content-dir DIR] STORY.json\n"
                 "  Checks every line and tag of a compiled story; exit status 1 on any error.\n";
    return 2;
}

std::string LineForm(const KalvoLint::StoryLine& line) {
    std::string out = line.text;
    for (const auto& tag : line.tags) out += " #" + tag;
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    std::string storyFile;
    std::string contentDir;
    if (const char* env = std::getenv("KALVO_CONTENT_DIR"); env && *env) contentDir = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content-dir" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (arg.starts_with("--content-dir=")) {
            contentDir = arg.substr(14);
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.starts_with("-") && storyFile.empty()) {
            storyFile = arg;
        } else {
            return Usage();
        }
    }
    if (storyFile.empty()) return Usage();
    if (contentDir.empty()) contentDir = KALVO_DEFAULT_CONTENT_DIR;

    std::ifstream in(storyFile, std::ios::binary);
    if (!in) {
        std::cerr << "kalvo-lint: cannot read " << storyFile << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    KalvoLint::StoryText story;
    try {
        story = KalvoLint::StoryReader::Read(text.str());
    } catch (const std::exception& e) {
        std::cerr << "kalvo-lint: " << storyFile << ": " << e.what() << "\n";
        return 2;
    }
    const auto content = KalvoLint::ContentIndex::Load(contentDir);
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
    return errors > 0 ? 1 : 0;
}
