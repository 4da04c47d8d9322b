#include "StoryReader.h"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace KalvoLint {

using json = nlohmann::ordered_json;

std::string StoryLine::Place() const {
    std::string place = knot.empty() ? std::string("(top)") : knot;
    if (!stitch.empty()) place += "." + stitch;
    return place;
}

namespace {
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool IsIdentifier(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c >= 0x80)) return false;
    return true;
}

constexpr int kHasCondition = 0x1;
constexpr int kInvisibleDefault = 0x8;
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
    long lastLine = -1;

    void Flush(StoryText& out, const std::string& knot, const std::string& stitch) {
        const std::string trimmed = Trim(text);
        if (!trimmed.empty() || !tags.empty()) {
            StoryLine line;
            line.knot = knot;
            line.stitch = stitch;
            line.text = trimmed;
            line.tags = tags;
            line.dynamic = dynamic;
            out.lines.push_back(std::move(line));
            lastLine = static_cast<long>(out.lines.size()) - 1;
        }
        text.clear();
        tags.clear();
        dynamic = false;
    }
};

void StoryReader::WalkContainer(const json& container, int depth, const std::string& knot, const std::string& stitch,
                                StoryText& out, Walk* inherited) {
    if (!container.is_array()) return;
    Walk own;
    Walk& w = inherited ? *inherited : own;
    const json* named = nullptr;
    for (std::size_t i = 0; i < container.size(); ++i) {
        const json& item = container[i];
        if (i + 1 == container.size() && (item.is_object() || item.is_null())) {
            if (item.is_object()) named = &item;
            break;
        }
        if (item.is_string()) {
            const std::string& s = item.get_ref<const std::string&>();
            if (!s.empty() && s[0] == '^') {
                if (w.inString || (w.evalDepth > 0 && !w.inTag)) continue;  // choice text, string values
                (w.inTag ? w.tag : w.text) += s.substr(1);
            } else if (s == "\n") {
                if (w.evalDepth == 0 && !w.inString) w.Flush(out, knot, stitch);
            } else if (s == "ev") {
                ++w.evalDepth;
            } else if (s == "/ev") {
                if (w.evalDepth > 0) --w.evalDepth;
            } else if (s == "str") {
                w.inString = true;
            } else if (s == "/str") {
                w.inString = false;
            } else if (s == "#") {
                // A tag inside a string belongs to a choice's own text, which the game never reads.
                if (w.inString) continue;
                w.inTag = true;
                w.tag.clear();
            } else if (s == "/#") {
                if (!w.inTag) continue;
                w.inTag = false;
                w.tags.push_back(Trim(w.tag));
            } else if (s == "out") {
                (w.inTag ? w.tag : w.text) += "{…}";
                if (!w.inTag) w.dynamic = true;
            }
        } else if (item.is_array()) {
            // An inline container: its named parts are branches, never stitches.
            WalkContainer(item, kInner, knot, stitch, out, &w);
        } else if (item.is_object()) {
            if (item.contains("*")) {
                const int flags = item.value("flg", 0);
                if ((flags & kInvisibleDefault) == 0 && w.lastLine >= 0) {
                    StoryLine& question = out.lines[w.lastLine];
                    ++question.choiceCount;
                    if (flags & kHasCondition) question.conditionalChoices = true;
                }
            } else if (item.contains("#") && item["#"].is_string()) {
                w.tags.push_back(Trim(item["#"].get<std::string>()));
            } else if (item.contains("VAR=") && !item.contains("re") && depth == kRoot) {
                out.variables.insert(item["VAR="].get<std::string>());
            }
        }
    }
    if (!inherited && (!w.text.empty() || !w.tags.empty())) w.Flush(out, knot, stitch);
    if (!named) return;
    for (const auto& [name, sub] : named->items()) {
        if (name.empty() || name[0] == '#') continue;
        if (depth == kRoot) {
            WalkContainer(sub, name == "global decl" ? kRoot : kKnot, name == "global decl" ? knot : name, "", out,
                          nullptr);
        } else if (depth == kKnot && IsIdentifier(name)) {
            WalkContainer(sub, kInner, knot, name, out, nullptr);
        } else {
            // Gathers, choice bodies and conditional branches stay in their knot and stitch.
            WalkContainer(sub, kInner, knot, stitch, out, nullptr);
        }
    }
}

StoryText StoryReader::Read(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || !doc.contains("inkVersion"))
        throw std::runtime_error("not a compiled ink story (no inkVersion and root)");
    StoryText out;
    WalkContainer(doc["root"], kRoot, "", "", out, nullptr);
    return out;
}

}  // namespace KalvoLint
