/*
 * Turns the argument list into PlayOptions, reads the story file into memory and hands both to
 * Play, whose status becomes the program's. RunCommandLine wraps this in a catch for exceptions,
 * while RunCommand does the work in order: help, the options, the file, the play. A wrong argument
 * or an unreadable file ends the run with status 2 before a story is built. Problems found here go
 * to err, and the transcript goes to out.
 */
#include "ink/cli/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>

#include "ink/cli/Player.h"

namespace Ink {

namespace {

constexpr const char* kUsage = "usage: kalvo-ink play STORY.json [--choices 0,2,1] [--roundtrip] [--max-lines N] [--seed N]";

// The end pointer must reach the end of s, so "12x" is refused, as are an empty string, a leading
// space or '+', and a number too large for int.
std::optional<int> ParseInt(const std::string& s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The whole file, or nullopt with the reason in problem.
std::optional<std::string> ReadStory(const std::string& path, std::string& problem) {
    // With an error code, status() does not throw. A missing path passes both checks below and
    // fails at the open, where errno gives the reason.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        problem = "'" + path + "' is a directory";
        return std::nullopt;
    }
    // A device or a pipe may never end (/dev/zero).
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem = "'" + path + "' is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    // Sized in one piece when the size is known: the story text is the largest thing this program holds.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream cannot seek; that and a size of 0 both take the stream copy
    // below.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0 && in) {
        text.resize(size_t(size));
        in.read(text.data(), size);
        // Cut to what was really read, in case the file became shorter after it was measured.
        text.resize(size_t(in.gcount()));
    } else {
        // A failed seek leaves failbit set, and reading would then yield nothing, so the state is
        // cleared first.
        in.clear();
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    if (in.bad()) {
        problem = "cannot read '" + path + "'";
        return std::nullopt;
    }
    return text;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& problem) {
        err << "kalvo-ink: " << problem << "\n" << kUsage << "\n";
        return 2;
    };
    // Help is looked for before the other checks, so it works at any position, even without
    // "play".
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage << "\n";
            return 0;
        }
    }
    if (args.size() < 2 || args[0] != "play") return usage("expected 'play STORY.json'");
    const std::string& path = args[1];
    PlayOptions options;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Null when arg is the last one.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (arg == "--roundtrip") {
            options.roundtrip = true;
            continue;
        }
        if (arg != "--choices" && arg != "--max-lines" && arg != "--seed") return usage("unknown argument '" + arg + "'");
        if (!value) return usage(arg + " needs a value");
        // Steps over the value whatever it looks like, so "--seed -5" takes -5 as the seed.
        ++i;
        if (arg == "--choices") {
            if (!ParseChoiceList(*value, options.choices)) return usage("--choices needs a list of integers such as 0,2,1");
            options.useChoices = true;
        } else if (arg == "--max-lines") {
            const auto n = ParseInt(*value);
            // Negative numbers are refused because Play takes a negative maxLines as no limit.
            if (!n || *n < 0) return usage("--max-lines needs a number of 0 or more");
            options.maxLines = *n;
        } else {
            const auto n = ParseInt(*value);
            if (!n) return usage("--seed needs a whole number");
            options.seed = *n;
        }
    }
    std::string problem;
    const auto text = ReadStory(path, problem);
    if (!text) {
        err << "kalvo-ink: " << problem << "\n";
        return 2;
    }
    return Play(*text, options, out);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return RunCommand(args, out, err);
    } catch (const std::bad_alloc&) {
        // Fixed text, so no string has to be built when memory has run out. This handler must come
        // before the one for std::exception, which is a base of bad_alloc.
        err << "kalvo-ink: out of memory\n";
    } catch (const std::exception& e) {
        err << "kalvo-ink: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace Ink
