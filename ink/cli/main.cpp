// kalvo-ink: plays a compiled ink story and writes the transcript as JSON lines.
#include <fstream>
#include <iostream>
#include <string>

#include "ink/cli/Player.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "kalvo-ink: " << problem << "\n"
              << "usage: kalvo-ink play STORY.json [--choices 0,2,1] [--roundtrip] [--max-lines N] [--seed N]\n";
    return 2;
}

bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "play") return Usage("expected 'play STORY.json'");
    std::string path = argv[2];
    Ink::PlayOptions options;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (arg == "--choices") {
            const char* v = value("--choices");
            if (!v || !Ink::ParseChoiceList(v, options.choices)) return Usage("--choices needs a list of integers such as 0,2,1");
            options.useChoices = true;
        } else if (arg == "--roundtrip") {
            options.roundtrip = true;
        } else if (arg == "--max-lines") {
            const char* v = value("--max-lines");
            if (!v || !ParseInt(v, options.maxLines) || options.maxLines < 0) return Usage("--max-lines needs a number");
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v || !ParseInt(v, options.seed)) return Usage("--seed needs a number");
        } else {
            return Usage("unknown argument '" + arg + "'");
        }
    }
    // Read in one piece: the story text is the largest thing this program holds.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Usage("cannot read '" + path + "'");
    std::streamoff size = in.tellg();
    if (size < 0) return Usage("cannot read '" + path + "'");
    std::string text(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return Usage("cannot read '" + path + "'");
    in.close();
    std::ios::sync_with_stdio(false);
    return Ink::Play(text, options, std::cout);
}
