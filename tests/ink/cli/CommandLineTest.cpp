// The kalvo-ink command line: arguments, unreadable input, exit statuses and the transcript.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ink/cli/CommandLine.h"
#include "tests/ink/InkFixtures.h"

namespace fs = std::filesystem;

namespace {

// What one in-process run leaves behind: the returned status, standard output already split into
// transcript lines, and standard error as raw text, so a test can check the two streams apart.
struct Played {
    int status;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

// Calls the command line's entry point directly with string streams, so no process is started and
// no shell quoting applies. The arguments start at the subcommand, without a program name.
Played RunKalvoInk(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = Ink::RunCommandLine(args, out, err);
    return {status, InkFixtures::SplitLines(out.str()), err.str()};
}

// Only builds the path of the compiled story; nothing is read here, so a wrong name shows up later
// as a failed run.
std::string Fixture(const std::string& name) { return (InkFixtures::Dir() / (name + ".json")).string(); }

// Joins the fixture's recorded picks into the form --choices takes: indices 0, 2 and 1 become
// "0,2,1", with no comma at either end.
std::string Picks(const std::string& name) {
    std::string picks;
    for (int i : InkFixtures::Choices(name)) picks += (picks.empty() ? "" : ",") + std::to_string(i);
    return picks;
}

// Gives each test a scratch directory that is removed afterwards. The process id in its name keeps
// test processes running at the same time apart; within one process the tests run in turn, so they
// can reuse the name.
class KalvoInkCommandLine : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kalvo-ink-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed out. Binary mode keeps the bytes exactly as given, and
    // writing the same name again replaces the old content.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(KalvoInkCommandLine, RefusesBadArgumentsAndUnreadableInputWithStatus2) {
    // A story that can be read, so in the argument cases the bad argument is the only reason to
    // refuse.
    const std::string story = Fixture("choices");
    const struct {
        std::vector<std::string> args;
        std::string message;  // on standard error
    } cases[] = {
        {{}, "expected 'play STORY.json'"},
        {{"play"}, "expected 'play STORY.json'"},
        {{"show", story}, "expected 'play STORY.json'"},
        {{"play", story, "--choices"}, "--choices needs a value"},
        {{"play", story, "--choices", "0,x"}, "--choices needs a list of integers"},
        {{"play", story, "--max-lines", "-1"}, "--max-lines needs a number"},
        {{"play", story, "--max-lines", "2x"}, "--max-lines needs a number"},
        {{"play", story, "--seed", "1.5"}, "--seed needs a whole number"},
        {{"play", story, "--fast"}, "unknown argument '--fast'"},
        {{"play", (dir_ / "missing.json").string()}, "cannot read"},
        {{"play", dir_.string()}, "is a directory"},
        {{"play", "/dev/zero"}, "is not a regular file"},
    };
    for (const auto& c : cases) {
        const Played run = RunKalvoInk(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << run.err;
        // A refusal leaves the transcript empty. A story file that opens but does not parse also
        // ends with status 2, but puts an error line on standard output.
        EXPECT_TRUE(run.lines.empty()) << c.message;
    }
}

TEST_F(KalvoInkCommandLine, AnswersHelpWithTheUsageAndStatus0) {
    // The first element spells out its type because the loop deduces the list's type from it. In
    // the last case --help follows a complete play command and still wins over playing.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"play", Fixture("choices"), "--help"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(Ink::RunCommandLine(args, out, err), 0) << args.back();
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with". The same idiom checks line prefixes in the tests below.
        EXPECT_EQ(out.str().rfind("usage: kalvo-ink play STORY.json", 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(KalvoInkCommandLine, ATranscriptThatCannotBeWrittenIsAClearErrorWithStatus1) {
    // Every write fails, and the stream reports it by exception.
    struct Full : std::streambuf {
        // This buffer sets up no put area, so the first character written already lands here, and
        // returning eof marks the write as failed.
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    // With badbit in the mask, a failed write throws out of the stream instead of just setting a
    // flag. RunCommandLine has to turn that into status 1 and a message, not let it escape.
    out.exceptions(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(Ink::RunCommandLine({"play", Fixture("choices")}, out, err), 1);
    EXPECT_EQ(err.str().rfind("kalvo-ink: ", 0), 0u) << err.str();
}

TEST_F(KalvoInkCommandLine, WritesValidUtf8ForAStoryWithALoneSurrogateOrInvalidBytes) {
    const std::string story = Write("odd.json", "{\"inkVersion\":21,\"root\":[[\"^a\\ud800b\",\"\\n\",\"^c\xFF\xC3(\",\"\\n\",\"done\",null],null]}");
    const Played run = RunKalvoInk({"play", story});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 2u);
    // The JSON reader refuses text that is not UTF-8.
    EXPECT_EQ(nlohmann::json::parse(run.lines[0])["text"], "a\xEF\xBF\xBD" "b\n");
    // One replacement stands for \xFF and another for \xC3, which needs a continuation byte but is
    // followed by "(". The "(" itself must survive.
    EXPECT_EQ(nlohmann::json::parse(run.lines[1])["text"], "c\xEF\xBF\xBD\xEF\xBF\xBD(\n");
}

// The first root diverts to a path that does not exist. The second diverts back to its own
// container before any line break, so "Hi " repeats without ever completing a line, and only a
// guard against endless loops can stop it.
TEST_F(KalvoInkCommandLine, EndsARunawayStoryWithAnErrorLineAndStatus1) {
    const struct {
        const char* root;
        const char* error;
    } cases[] = {
        {R"([["^Hi ",{"->":"0.nowhere"},null],null])", "Divert target doesn't exist: 0.nowhere"},
        {R"([["^Hi ",{"->":"0"},null],null])", "it seems to loop forever"},
    };
    for (const auto& c : cases) {
        const Played run = RunKalvoInk({"play", Write("runaway.json", std::string(R"({"inkVersion":21,"root":)") + c.root + "}")});
        EXPECT_EQ(run.status, 1) << c.root;
        ASSERT_FALSE(run.lines.empty()) << c.root;
        // The error closes the transcript as its last line, and status 1 sets a failure during
        // play apart from the status 2 of input that was refused.
        EXPECT_EQ(run.lines.back().rfind(R"({"error":)", 0), 0u) << c.root;
        EXPECT_NE(run.lines.back().find(c.error), std::string::npos) << run.lines.back();
    }
}

TEST_F(KalvoInkCommandLine, ReportsAStoryThatCannotBeReadAsAnErrorLineWithStatus2) {
    // An empty file, JSON cut off in the middle, and well-formed JSON with a version the runtime
    // does not accept.
    for (const std::string& text : {std::string(), std::string(R"({"inkVersion":21,"root":[)"),
                                    std::string(R"({"inkVersion":99,"root":["done",null]})")}) {
        const Played run = RunKalvoInk({"play", Write("bad.json", text)});
        EXPECT_EQ(run.status, 2) << text;
        // The error object is the whole transcript: no text, variables or end line may come with
        // it.
        ASSERT_EQ(run.lines.size(), 1u) << text;
        EXPECT_EQ(run.lines[0].rfind(R"({"error":)", 0), 0u) << run.lines[0];
    }
}

TEST_F(KalvoInkCommandLine, PlaysTheChosenPathAndEndsWithTheVariables) {
    // Plays the same picks straight through and then with --roundtrip. Whether extra is empty also
    // selects the expected transcript, so the flag and the recording it is compared with stay
    // paired.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--roundtrip"}}) {
        std::vector<std::string> args = {"play", Fixture("choices"), "--choices", Picks("choices")};
        args.insert(args.end(), extra.begin(), extra.end());
        const Played run = RunKalvoInk(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(InkFixtures::FirstDifference(InkFixtures::ExpectedTranscript("choices", !extra.empty()), run.lines), "");
    }
    // The seed makes the random play the JS runtime recorded with it.
    const Played seeded = RunKalvoInk({"play", Fixture("random_seeded"), "--choices", Picks("random_seeded"), "--seed",
                                    std::to_string(InkFixtures::Seed("random_seeded"))});
    // The picks and the seed both come from the fixture; with another seed the random results
    // could differ from the recording.
    EXPECT_EQ(InkFixtures::FirstDifference(InkFixtures::ExpectedTranscript("random_seeded", false), seeded.lines), "");
}

TEST_F(KalvoInkCommandLine, StopsAtTheLineLimitAtAChoiceOnceThePicksRunOutAndOnAStoryError) {
    const Played limited = RunKalvoInk({"play", Fixture("content_basics"), "--max-lines", "1"});
    EXPECT_EQ(limited.status, 0);
    // The limit cuts the transcript after its first text line, without closing lines, and still
    // counts as success.
    ASSERT_EQ(limited.lines.size(), 1u);
    EXPECT_EQ(limited.lines[0].rfind(R"({"text":)", 0), 0u);

    const Played noPicks = RunKalvoInk({"play", Fixture("choices")});
    EXPECT_EQ(noPicks.status, 0);
    ASSERT_FALSE(noPicks.lines.empty());
    EXPECT_EQ(noPicks.lines.back().rfind(R"({"end":true})", 0), 0u);
    // Running out of picks is a normal end. The last three lines are the choices left open, the
    // variables and the end marker, so the choices sit at size - 3: index 3 in a transcript of six
    // lines.
    EXPECT_EQ(noPicks.lines[noPicks.lines.size() - 3].rfind(R"({"choices":)", 0), 0u);

    const Played outOfRange = RunKalvoInk({"play", Fixture("choices"), "--choices", "9"});
    EXPECT_EQ(outOfRange.status, 1);
    ASSERT_GE(outOfRange.lines.size(), 2u);
    // The pick is written before it is applied, so a refused pick still appears in the transcript,
    // just ahead of its error.
    EXPECT_EQ(outOfRange.lines[outOfRange.lines.size() - 2], R"({"pick":9})");
    // Four choices make 0 to 3 the valid indices. The raw string needs the J delimiter because its
    // text contains )" and a plain raw string would end there.
    EXPECT_EQ(outOfRange.lines.back(), R"J({"error":"choice index 9 is out of range (4 choices)"})J");

    const Played failed = RunKalvoInk({"play", Fixture("error_tunnel_end")});
    EXPECT_EQ(failed.status, 1);
    ASSERT_FALSE(failed.lines.empty());
    // An error raised by the story's own content also ends the transcript with its message and
    // gives status 1.
    EXPECT_NE(failed.lines.back().find("Do you need a '->->' to return from a tunnel?"), std::string::npos);
}

}  // namespace
