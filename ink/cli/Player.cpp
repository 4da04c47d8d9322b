/*
 * Runs a story from start to end without a user: it continues while there is text, writes the
 * choices, takes the next pick from the options, and repeats. Errors and warnings from the story
 * arrive through a callback that fills a list owned by Play, which is written out after each step
 * so that they follow the line they belong to. The play ends when there are no choices or no picks
 * left, at the line limit, or at the first error. Each record is one JSON object on its own line.
 */
#include "ink/cli/Player.h"

#include <charconv>
#include <memory>

#include "ink/runtime/Json.h"
#include "ink/runtime/Story.h"

namespace Ink {

namespace {

struct Issue { std::string message; bool isWarning; };

// The callback keeps a reference to issues, so that vector must outlive the story. Play declares
// it before the story for this reason.
std::unique_ptr<Story> NewStory(std::string_view json, std::vector<Issue>& issues) {
    auto story = std::make_unique<Story>(json);
    story->allowExternalFunctionFallbacks = true;
    story->onError = [&issues](const std::string& message, bool isWarning) { issues.push_back({message, isWarning}); };
    return story;
}

void WriteLine(std::ostream& out, const std::string& json) { out << json << '\n'; }

// A key "error" and a message "x" make the object {"error":"x"}.
std::string MessageLine(const char* key, const std::string& message) {
    JsonWriter w;
    w.StartObject();
    w.Key(key);
    w.String(message);
    w.EndObject();
    return w.take();
}

// Needs an object open in w. The key is written even without tags, with an empty array.
void WriteTags(JsonWriter& w, const std::vector<std::string>& tags) {
    w.Key("tags");
    w.StartArray();
    for (auto& t : tags) w.String(t);
    w.EndArray();
}

}  // namespace

// Runs of commas and spaces count as one separator, so "0, 2,,1" gives 0, 2, 1, and empty text
// gives an empty list with true. After a false return out still holds the numbers before the bad
// one.
bool ParseChoiceList(std::string_view text, std::vector<int>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || isspace((unsigned char)text[i]))) ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && text[i] != ',' && !isspace((unsigned char)text[i])) ++i;
        std::string_view tok = text.substr(start, i - start);
        int v = 0;
        auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
        // A token must be used up whole: "1x" parses as 1 but leaves the x, so it is refused.
        if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return false;
        out.push_back(v);
    }
    return true;
}

int Play(std::string_view storyJson, const PlayOptions& options, std::ostream& out) {
    std::vector<Issue> issues;
    std::unique_ptr<Story> story;
    try {
        story = NewStory(storyJson, issues);
    } catch (const FormatError& e) {
        // Input that is not a readable story gives 2; the handler below gives 1 for other failures
        // while the story is built.
        WriteLine(out, MessageLine("error", e.what()));
        return 2;
    } catch (const std::exception& e) {
        WriteLine(out, MessageLine("error", e.what()));
        return 1;
    }
    // Both random values are set before the first Continue, so a run with the same seed and picks
    // starts from the same random state.
    story->state().storySeed = options.seed;
    story->state().previousRandom = 0;

    // Reports what the last call collected; true when it was an error, which ends the play.
    auto flushIssues = [&]() {
        // The whole list is written even after an error in it, then emptied so that the next call
        // does not report it again.
        bool failed = false;
        for (auto& i : issues) {
            WriteLine(out, MessageLine(i.isWarning ? "warning" : "error", i.message));
            if (!i.isWarning) failed = true;
        }
        issues.clear();
        return failed;
    };

    int lines = 0;
    size_t picks = 0;
    try {
        for (;;) {
            while (story->canContinue()) {
                // Tested before Continue, so a limit of 0 writes no text and a limit of 2 stops
                // when a third line is due. This return skips the variables and end lines.
                if (options.maxLines >= 0 && lines >= options.maxLines) return 0;
                std::string text = story->Continue();
                JsonWriter w;
                w.StartObject();
                w.Key("text");
                w.String(text);
                WriteTags(w, story->currentTags());
                w.EndObject();
                WriteLine(out, w.str());
                ++lines;
                if (flushIssues()) return 1;
            }
            // Fetched anew in each round. Without text to continue and without choices the story
            // is over.
            auto choices = story->currentChoices();
            if (choices.empty()) break;
            {
                JsonWriter w;
                w.StartObject();
                w.Key("choices");
                w.StartArray();
                for (auto* c : choices) {
                    w.StartObject();
                    w.Key("text");
                    w.String(c->text);
                    WriteTags(w, c->tags);
                    w.EndObject();
                }
                w.EndArray();
                w.EndObject();
                WriteLine(out, w.str());
            }
            // Running out of picks is a normal end: the offered choices stay as the last step,
            // then variables and end follow.
            if (picks >= options.choices.size()) break;
            int index = options.choices[picks++];
            // Written before the range check, so the transcript also shows a pick that is then
            // refused. With 2 choices, 0 and 1 are accepted.
            WriteLine(out, "{\"pick\":" + std::to_string(index) + "}");
            if (index < 0 || size_t(index) >= choices.size()) {
                WriteLine(out, MessageLine("error", "choice index " + std::to_string(index) + " is out of range (" +
                                                        std::to_string(choices.size()) + " choices)"));
                return 1;
            }
            story->ChooseChoiceIndex(index);
            if (flushIssues()) return 1;
            if (options.roundtrip) {
                // The state has to be taken out before the old story is replaced. NewStory
                // connects the fresh one to the same issue list, so later reports still reach
                // flushIssues.
                std::string saved = story->state().ToJson();
                story = NewStory(storyJson, issues);
                story->state().LoadJson(saved);
            }
        }
        // The writer's output is already JSON, so it is put in as the value without quoting.
        JsonWriter w;
        story->variablesState().WriteAllJson(w);
        WriteLine(out, "{\"variables\":" + w.str() + "}");
        WriteLine(out, "{\"end\":true}");
        return 0;
    } catch (const std::exception& e) {
        // Writes what was collected before the throw, so those lines come ahead of the exception's
        // own. The result is not needed, as the status is 1 either way.
        flushIssues();
        WriteLine(out, MessageLine("error", e.what()));
        return 1;
    }
}

}  // namespace Ink
