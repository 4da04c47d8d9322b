/*
 * Walks a compiled story's container tree once and turns output text, tags and choice points into
 * lines and options, and the root's global declarations into variable names. Read starts at the
 * root and WalkContainer recurses, while a Walk carries the half-built line from item to item
 * until Flush moves it into the result. An unnamed sub-container shares its parent's Walk, so a
 * line may begin in one and end in the other; a named part starts with a fresh one. The content
 * items of a container are walked before its named parts.
 */
#include "StoryReader.h"
#include "NamedContainers.h"
#include "TextRules.h"

#include <algorithm>
#include <cctype>

#include "ink/runtime/StoryContent.h"

namespace KalvoLint {

// A line outside a knot reads "(top)"; knot "inn" with stitch "cellar" gives "inn.cellar".
std::string StoryLine::Place() const {
    std::string place = knot.empty() ? std::string("(top)") : knot;
    if (!stitch.empty()) place += "." + stitch;
    return place;
}

namespace {

// Where a container sits: the story's top, a knot's own container (whose named parts are its
// stitches), or anything below.
constexpr int kRoot = 0;
constexpr int kKnot = 1;
constexpr int kInner = 2;

}  // namespace

// The output state of one flow through a container and its inline (unnamed) sub-containers.
struct StoryReader::Walk {
    std::string text;
    std::vector<std::string> tags;
    std::string tag;
    bool inTag = false;
    bool dynamic = false;
    int evalDepth = 0;
    bool inString = false;
    bool inStringTag = false;  // a tag of an option's own text
    // An index into the result's lines rather than a pointer, because later pushes can move them;
    // −1 until this flow has flushed a line.
    long lastLine = -1;
    std::string path;  // of the line's first text or tag
    std::string optionText;  // the strings evaluated since the last evaluation began

    // The first path wins, so a line joined from several pieces points to where it starts. Flush
    // clears it for the next line.
    void Begin(const std::string& at) {
        if (path.empty()) path = at;
    }

    // Tags without text still make a line. With neither, nothing is added and lastLine stays, so a
    // blank newline between a question and its choices does not break their link.
    void Flush(StoryText& out, const std::string& knot, const std::string& stitch) {
        const std::string trimmed = Trim(text);
        if (!trimmed.empty() || !tags.empty()) {
            StoryLine line;
            line.knot = knot;
            line.stitch = stitch;
            line.text = trimmed;
            line.tags = tags;
            line.dynamic = dynamic;
            line.path = path;
            out.lines.push_back(std::move(line));
            lastLine = static_cast<long>(out.lines.size()) - 1;
        }
        text.clear();
        tags.clear();
        dynamic = false;
        path.clear();
    }

    void Command(Ink::CommandType command) {
        switch (command) {
            case Ink::CommandType::EvalStart:
                // Only the outermost start clears the text, so strings within one evaluation add
                // up: "Go" then " home" gives "Go home" to the choice point that follows.
                if (evalDepth++ == 0) optionText.clear();
                break;
            case Ink::CommandType::EvalEnd:
                // An end without a start leaves the depth at 0; below 0, the tests for depth 0
                // would fail and later text would be dropped.
                if (evalDepth > 0) --evalDepth;
                break;
            case Ink::CommandType::BeginString: inString = true; break;
            case Ink::CommandType::EndString: inString = false; break;
            case Ink::CommandType::BeginTag:
                // A tag inside a string belongs to a choice's own text, which the game never reads.
                if (inString) {
                    inStringTag = true;
                    break;
                }
                inTag = true;
                tag.clear();
                break;
            case Ink::CommandType::EndTag:
                inStringTag = false;
                if (!inTag) break;
                inTag = false;
                tags.push_back(Trim(tag));
                break;
            case Ink::CommandType::EvalOutput:
                if (inString) {
                    optionText += "{…}";
                    break;
                }
                (inTag ? tag : text) += "{…}";
                // A computed value inside a tag leaves its mark there but does not make the line
                // itself dynamic.
                if (!inTag) dynamic = true;
                break;
            default: break;
        }
    }
};

void StoryReader::WalkContainer(const Ink::StoryContent& story, const Ink::Container& container, int depth,
                                const std::string& knot, const std::string& stitch, StoryText& out, Walk* inherited) {
    Walk own;
    Walk& w = inherited ? *inherited : own;
    const std::string& base = container.PathString();
    for (std::size_t i = 0; i < container.content.size(); ++i) {
        const Ink::Object* item = container.content[i];
        // The root's path is empty, so its item 3 is "3"; item 3 of container "inn.0" is
        // "inn.0.3".
        const auto at = [&] { return base.empty() ? std::to_string(i) : base + "." + std::to_string(i); };
        switch (item->kind) {
            case Ink::ObjectKind::Text: {
                const auto& text = *static_cast<const Ink::TextObject*>(item);
                if (text.isNewline()) {
                    // A newline ends the line only in plain output; within an evaluation or a
                    // string it must not cut the line being built.
                    if (w.evalDepth == 0 && !w.inString) w.Flush(out, knot, stitch);
                } else if (w.inString && !w.inStringTag) {
                    w.optionText += text.text;
                } else if (!w.inString && (w.evalDepth == 0 || w.inTag)) {  // not choice text or string values
                    if (!text.isInlineWhitespace()) w.Begin(at());
                    (w.inTag ? w.tag : w.text) += text.text;
                }
                break;
            }
            case Ink::ObjectKind::ControlCommand:
                if (static_cast<const Ink::ControlCommand*>(item)->command == Ink::CommandType::BeginTag && !w.inString)
                    w.Begin(at());
                w.Command(static_cast<const Ink::ControlCommand*>(item)->command);
                break;
            case Ink::ObjectKind::Container:
                // An inline container: its named parts are branches, never stitches.
                WalkContainer(story, *static_cast<const Ink::Container*>(item), kInner, knot, stitch, out, &w);
                break;
            case Ink::ObjectKind::ChoicePoint: {
                const auto& choice = *static_cast<const Ink::ChoicePoint*>(item);
                if (!choice.isInvisibleDefault() && w.lastLine >= 0) {
                    StoryLine& question = out.lines[w.lastLine];
                    ++question.choiceCount;
                    if (choice.hasCondition()) question.conditionalChoices = true;
                }
                if (!choice.isInvisibleDefault()) out.options.push_back({at(), w.lastLine, Trim(w.optionText)});
                // Without this, a choice point that has no evaluation of its own would repeat the
                // text of the one before it.
                w.optionText.clear();
                break;
            }
            case Ink::ObjectKind::Tag:
                w.Begin(at());
                w.tags.push_back(Trim(*static_cast<const Ink::Tag*>(item)->text));
                break;
            case Ink::ObjectKind::VariableAssignment: {
                const auto& assignment = *static_cast<const Ink::VariableAssignment*>(item);
                // The depth test keeps out declarations met inside knots; "global decl" passes it
                // because it is walked as kRoot below.
                if (assignment.isGlobal && assignment.isNewDeclaration && depth == kRoot)
                    out.variables.insert(story.names.Name(assignment.name));
                break;
            }
            default: break;
        }
    }
    // Catches a last line that ends without a newline. A container with an inherited Walk leaves
    // this to the owner, whose next item may continue the line.
    if (!inherited && (!w.text.empty() || !w.tags.empty())) w.Flush(out, knot, stitch);
    for (const Ink::Container* sub : NamedOnly(container)) {
        const std::string name(sub->name);
        if (depth == kRoot) {
            const bool globals = name == "global decl";
            WalkContainer(story, *sub, globals ? kRoot : kKnot, globals ? knot : name, "", out, nullptr);
        } else if (depth == kKnot && IsIdentifier(name)) {
            // Names such as "g-0" or "c-0" fail IsIdentifier on their hyphen, so they are not
            // taken for stitches.
            WalkContainer(story, *sub, kInner, knot, name, out, nullptr);
        } else {
            // Gathers, choice bodies and conditional branches stay in their knot and stitch.
            WalkContainer(story, *sub, kInner, knot, stitch, out, nullptr);
        }
    }
}

StoryText StoryReader::Read(const std::string& json) {
    const Ink::StoryContent story(json);
    StoryText out;
    WalkContainer(story, *story.root, kRoot, "", "", out, nullptr);
    return out;
}

}  // namespace KalvoLint
