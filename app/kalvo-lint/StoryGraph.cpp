/*
 * Loads a compiled story and writes its structure as Graphviz text without playing it. The builder
 * first names the containers that become nodes, then makes two passes over the container tree: one
 * finds the choices and who offers them, the other draws the edges. Both passes hand an owner down
 * the tree, so content in an unnamed or minor container counts for the node around it. The text is
 * written last, from the lists and sets the passes filled.
 */
#include "StoryGraph.h"
#include "NamedContainers.h"
#include "TextRules.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <sstream>
#include <vector>

#include "ink/runtime/StoryContent.h"

namespace KalvoLint {

namespace {

// Makes a DOT string literal: quotes and backslashes are escaped, and a line break becomes a space
// so that a label stays on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

// Trims spaces, then limits the label to 40 bytes, not letters, plus the ellipsis. If a two-byte
// letter fills bytes 39 and 40, the cut moves from 40 back to 39 and the whole letter is dropped.
std::string Shortened(std::string text) {
    const auto b = text.find_first_not_of(' ');
    text = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) return text;
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    return text.substr(0, cut) + "…";
}


class Builder {
public:
    explicit Builder(const Ink::StoryContent& story) : _story(story) {}

    std::string Build() {
        // The root is a node too, so a climb through the parents from anywhere in the story ends
        // at a known node.
        _nodes[_story.root] = kTop;
        for (const Ink::Container* knot : NamedOnly(*_story.root)) {
            if (knot->name == "global decl") continue;
            const std::string k(knot->name);
            _nodes[knot] = k;
            _knotOf[k] = k;
            _order.push_back(k);
            // Named containers whose names are not identifiers become no node; their content stays
            // with the knot, or with the choice whose body they are.
            for (const Ink::Container* stitch : NamedOnly(*knot))
                if (IsIdentifier(stitch->name)) {
                    const std::string s = k + "." + std::string(stitch->name);
                    _nodes[stitch] = s;
                    _knotOf[s] = k;
                    _order.push_back(s);
                }
        }
        // The order matters: Collect needs the knots and stitches in _nodes to find owners, and
        // Walk needs all choices known before it reaches their bodies.
        Collect(*_story.root, kTop);
        Walk(*_story.root, kTop);
        return Dot();
    }

private:
    static constexpr const char* kTop = "(top)";
    static constexpr const char* kEnd = "END";

    struct Choice {
        std::string id, owner, label;
    };

    // First pass: every choice point, its option text and the node that offers it.
    void Collect(const Ink::Container& c, const std::string& owner) {
        std::string text;
        // Both are local to one container: only text lying directly between the string commands is
        // gathered. A label whose text sits in a nested container or behind a divert comes out
        // empty.
        bool inString = false;
        for (const Ink::Object* item : c.content) {
            if (item->kind == Ink::ObjectKind::ControlCommand) {
                const auto cmd = static_cast<const Ink::ControlCommand*>(item)->command;
                // An option's texts are the strings of the evaluation right before its choice point.
                if (cmd == Ink::CommandType::EvalStart) text.clear();
                if (cmd == Ink::CommandType::BeginString) inString = true;
                if (cmd == Ink::CommandType::EndString) inString = false;
            } else if (item->kind == Ink::ObjectKind::Text && inString) {
                text += static_cast<const Ink::TextObject*>(item)->text;
            } else if (item->kind == Ink::ObjectKind::ChoicePoint) {
                const auto& point = *static_cast<const Ink::ChoicePoint*>(item);
                // An invisible default choice is never shown to the player, so it gets no option
                // node and its body counts for the owner around it.
                if (point.choiceTarget && !point.isInvisibleDefault()) {
                    const std::string id = "choice " + std::to_string(_choices.size() + 1);
                    _choices[point.choiceTarget] = {id, owner, Shortened(text)};
                    // The pointer stays valid while more choices are added, because std::map does
                    // not move its elements.
                    _choiceOrder.push_back(&_choices[point.choiceTarget]);
                    // A choice inside another choice's body takes over that choice's knot, which
                    // is already recorded. Choices of the top have no knot and get the empty
                    // string, which Dot draws outside the clusters.
                    _knotOf[id] = _knotOf.contains(owner) ? _knotOf[owner] : std::string();
                }
                text.clear();
            } else if (item->kind == Ink::ObjectKind::Container) {
                Collect(*static_cast<const Ink::Container*>(item), owner);
            }
        }
        // Named containers come after the content, so a choice point listed there is registered
        // before its body is visited, and the choices in that body get it as their owner.
        for (const Ink::Container* sub : NamedOnly(c)) Collect(*sub, OwnerOf(*sub, owner));
    }

    std::string OwnerOf(const Ink::Container& c, const std::string& inherited) const {
        if (auto it = _nodes.find(&c); it != _nodes.end()) return it->second;
        if (auto it = _choices.find(&c); it != _choices.end()) return it->second.id;
        return inherited;
    }

    // The knot or stitch a divert lands in: the nearest container around its target that is one.
    std::string NodeOf(const Ink::Container* c) const {
        // Choice bodies are not looked for here, so a divert from "choice 1" to a gather in its
        // own knot becomes an edge from the choice back to the knot or stitch.
        for (; c; c = c->parent)
            if (auto it = _nodes.find(c); it != _nodes.end()) return it->second;
        return kTop;
    }

    void Edge(const std::string& from, const std::string& to, const std::string& style) {
        // Jumps within one node would only draw loops. The set also merges repeated edges, while
        // the same pair with another style stays separate.
        if (from == to) return;
        _edges.insert({from, to, style});
    }

    // Second pass: the diverts and ends below each node.
    void Walk(const Ink::Container& c, const std::string& owner) {
        for (const Ink::Object* item : c.content) {
            if (item->kind == Ink::ObjectKind::Divert) {
                const auto& divert = *static_cast<const Ink::Divert*>(item);
                const bool call = divert.pushesToStack && divert.stackPushType == Ink::PushPopType::Function;
                // A variable target is known only while playing, an external call has no place in
                // the story, and a function returns to its caller, so none of them is drawn.
                // Tunnels also return but are kept, with their own style.
                if (divert.hasVariableTarget || divert.isExternal || call || !divert.targetPointer.container) continue;
                Edge(owner, NodeOf(divert.targetPointer.container), divert.pushesToStack ? "tunnel" : "divert");
            } else if (item->kind == Ink::ObjectKind::ControlCommand &&
                       static_cast<const Ink::ControlCommand*>(item)->command == Ink::CommandType::End) {
                // Only the End command leads here; a Done command draws nothing.
                _ends = true;
                Edge(owner, kEnd, "divert");
            } else if (item->kind == Ink::ObjectKind::Container) {
                Walk(*static_cast<const Ink::Container*>(item), owner);
            }
        }
        for (const Ink::Container* sub : NamedOnly(c)) {
            if (&c == _story.root && sub->name == "global decl") continue;  // it ends the evaluation, not the story
            const std::string next = OwnerOf(*sub, owner);
            // The edge starts at the owner stored with the choice, the node that offers it, which
            // need not be the owner handed down to this container.
            if (auto it = _choices.find(sub); it != _choices.end()) Edge(it->second.owner, it->second.id, "choice");
            Walk(*sub, next);
        }
    }

    std::string Dot() const {
        std::ostringstream out;
        out << "digraph story {\n  rankdir=TB;\n  node [fontname=\"DejaVu Sans\", fontsize=11];\n"
               "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
        out << "  " << Quoted(kTop) << " [shape=circle, label=\"start\"];\n";
        if (_ends) out << "  " << Quoted(kEnd) << " [shape=doublecircle, label=\"end\"];\n";
        std::map<std::string, std::vector<std::string>> members;  // knot → its nodes, knot first
        for (const std::string& n : _order) members[_knotOf.at(n)].push_back(n);
        std::map<std::string, std::vector<const Choice*>> options;
        for (const Choice* choice : _choiceOrder) options[_knotOf.at(choice->id)].push_back(choice);
        int cluster = 0;
        for (const std::string& n : _order) {
            // Stitches are written inside their knot's cluster, so only knots open one. Graphviz
            // draws a frame only around subgraphs whose names start with "cluster". A stitch
            // "docks.pier" keeps its full name as id and shows just "pier".
            if (_knotOf.at(n) != n) continue;
            out << "  subgraph cluster_" << cluster++ << " {\n    label=" << Quoted(n) << "; style=rounded; color=gray60;\n";
            for (const std::string& m : members.at(n))
                out << "    " << Quoted(m) << " [shape=box, style=filled, fillcolor=" << (m == n ? "lightblue" : "lightcyan")
                    << ", label=" << Quoted(m == n ? m : m.substr(n.size() + 1)) << "];\n";
            if (auto it = options.find(n); it != options.end())
                for (const Choice* c : it->second)
                    out << "    " << Quoted(c->id) << " [shape=note, style=filled, fillcolor=lightyellow, label="
                        << Quoted(c->label.empty() ? "(option)" : c->label) << "];\n";
            out << "  }\n";
        }
        if (auto it = options.find(""); it != options.end())
            for (const Choice* c : it->second) out << "  " << Quoted(c->id) << " [shape=note, label=" << Quoted(c->label) << "];\n";
        // The set is sorted, so the same story gives its edges in the same order on each run.
        for (const auto& [from, to, style] : _edges) {
            out << "  " << Quoted(from) << " -> " << Quoted(to);
            if (style == "choice") out << " [style=dashed]";
            if (style == "tunnel") out << " [style=dotted, label=\"tunnel\"]";
            out << ";\n";
        }
        out << "}\n";
        return out.str();
    }

    // Held by reference, as are the containers the maps point to: the story must outlive the
    // builder.
    const Ink::StoryContent& _story;
    std::map<const Ink::Container*, std::string> _nodes;  // knots and stitches
    std::map<const Ink::Container*, Choice> _choices;     // by the option's body
    std::vector<const Choice*> _choiceOrder;              // as the file lists them
    std::map<std::string, std::string> _knotOf;           // node → its knot
    std::vector<std::string> _order;
    std::set<std::tuple<std::string, std::string, std::string>> _edges;
    bool _ends = false;
};

}  // namespace

std::string StoryGraphDot(const std::string& storyJson) {
    const Ink::StoryContent story(storyJson);
    return Builder(story).Build();
}

}  // namespace KalvoLint
