/*
 * Reads the compiled story's JSON in one pass straight into the runtime objects held by
 * StoryContent, without building a JSON tree first. Run walks the top-level object, and
 * ParseContainer, ParseElement and ParseObject call each other down through the nested content.
 * Objects that refer to a path are gathered on the way, because their targets may come later in
 * the text. ParseStoryContent then calls IndexNames and resolves those paths, in that order. Input
 * that does not fit the format ends the parse through Fail or a FormatError.
 */
#include "ink/runtime/ContentParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "ink/runtime/JsonCursor.h"
#include "ink/runtime/Path.h"
#include "ink/runtime/StoryContent.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/Version.h"

namespace Ink {

namespace {

// Bounds the recursion, so deeply nested input ends in an error instead of using up the program's
// stack.
constexpr int kMaxDepth = 1000;

// Characters that end the plain run of a JSON string: quote, backslash and control characters.
struct StopTable {
    // Indexed by unsigned byte. Bytes from 0x80 up are not marked, so UTF-8 text stays within the
    // plain run.
    bool stop[256] = {};
    constexpr StopTable() {
        for (int i = 0; i < 0x20; ++i) stop[i] = true;
        stop[int('"')] = true;
        stop[int('\\')] = true;
    }
};
constexpr StopTable kStop;

// The keys that tell what an object is. Count_ gives the size of the lookup array in ParseObject.
enum class Key : uint8_t { Other, DivertTargetValue, VarPointer, ContextIndex, Divert, Function, Tunnel, External, Var, Conditional,
                           ExArgs, Choice, Flags, VarRef, Count, VarAssign, TempAssign, Reassign, Tag, List, Origins, Count_ };

// Sorting by length first leaves a few comparisons for each key. Names such as "#f" and "#n" come
// back as Other and are handled with the terminator object.
Key KeyOf(std::string_view k) {
    switch (k.size()) {
    case 1:
        if (k == "*") return Key::Choice;
        if (k == "c") return Key::Conditional;
        if (k == "#") return Key::Tag;
        break;
    case 2:
        if (k == "->") return Key::Divert;
        if (k == "ci") return Key::ContextIndex;
        if (k == "re") return Key::Reassign;
        break;
    case 3:
        if (k == "^->") return Key::DivertTargetValue;
        if (k == "f()") return Key::Function;
        if (k == "x()") return Key::External;
        if (k == "var") return Key::Var;
        if (k == "flg") return Key::Flags;
        break;
    case 4:
        if (k == "^var") return Key::VarPointer;
        if (k == "VAR?") return Key::VarRef;
        if (k == "CNT?") return Key::Count;
        if (k == "VAR=") return Key::VarAssign;
        if (k == "list") return Key::List;
        break;
    case 5:
        if (k == "->t->") return Key::Tunnel;
        if (k == "temp=") return Key::TempAssign;
        break;
    case 6:
        if (k == "exArgs") return Key::ExArgs;
        break;
    case 7:
        if (k == "origins") return Key::Origins;
        break;
    }
    return Key::Other;
}

// A scalar token or a container; enough to describe the small objects of the content format.
struct Token {
    enum class Kind : uint8_t { None, Null, Bool, Number, String, Container, Object, Array };
    Kind kind = Kind::None;
    bool boolean = false;
    bool hasPoint = false;  // a number written with a decimal point: a float
    double number = 0;
    std::string_view string;  // valid until the next string is decoded into the same slot
    // Backs string when the token had escapes. Tokens that are stored and moved keep their text
    // here and clear string, since a view into owned could be left dangling by the move.
    std::string owned;
    Container* container = nullptr;
    // Entries from an array have an empty name.
    std::vector<std::pair<std::string, Token>> members;  // nested object ("list") or array ("origins")
};

class Parser : JsonCursor {
public:
    Parser(StoryContent& c, std::string_view text) : JsonCursor(text.data(), text.size()), c_(c) {}

    // Accepts the top-level keys in whatever order they come and skips the ones it does not know.
    // Whether the version and the root were there is checked at the end.
    void Run() {
        SkipBom();
        SkipWs();
        if (pos_ >= n_) Fail("the JSON text is empty");
        if (s_[pos_] != '{') Fail("the compiled story is not a JSON object. Are you sure it's a valid .ink.json file?");
        ++pos_;
        bool haveVersion = false, haveRoot = false;
        SkipWs();
        if (Peek() == '}') { ++pos_; }
        else {
            for (;;) {
                SkipWs();
                std::string key = ReadKey();
                if (key == "inkVersion") {
                    Token t;
                    ParseScalarOrSkip(t, 0);
                    // Stays NAN for a value that is neither a number nor a numeric string, and the
                    // isfinite test below then refuses it.
                    double v = NAN;
                    if (t.kind == Token::Kind::Number) v = t.number;
                    else if (t.kind == Token::Kind::String) {
                        // Only a string that is wholly a number counts, not "x" read as 0.
                        const std::string text(t.string);
                        // strtod needs a terminated string, hence the copy. "21" ends at its last
                        // character and counts, while "21a" does not.
                        char* end = nullptr;
                        const double parsed = std::strtod(text.c_str(), &end);
                        if (!text.empty() && end == text.c_str() + text.size()) v = parsed;
                    }
                    if (!std::isfinite(v)) throw FormatError("ink version number not found. Are you sure it's a valid .ink.json file?");
                    c_.formatVersion = int(v);
                    haveVersion = true;
                    // Checked as soon as it is read: when the version stands before the root, an
                    // unsupported story is refused before its content is parsed.
                    CheckVersion(c_.formatVersion);
                } else if (key == "root") {
                    SkipWs();
                    if (Peek() != '[') {
                        // A null root is read over but not counted, so it ends in the message that
                        // the root was not found.
                        if (Peek() == 'n') { Expect("null"); }
                        else Fail("Root node for ink is not a container");
                    } else {
                        c_.root = ParseContainer(0);
                        haveRoot = true;
                    }
                } else if (key == "listDefs") {
                    ParseListDefs();
                } else {
                    SkipValue(0);
                }
                if (!MoreItems('}', "',' or '}'")) break;
            }
        }
        SkipWs();
        // After the closing brace nothing but whitespace may follow.
        if (pos_ < n_) Fail("unexpected text after the end of the JSON value");
        if (!haveVersion) throw FormatError("ink version number not found. Are you sure it's a valid .ink.json file?");
        if (!haveRoot) throw FormatError("Root node for ink not found. Are you sure it's a valid .ink.json file?");
    }

    // These three lists hold the objects whose paths ParseStoryContent resolves after the whole
    // tree is built.
    std::vector<ChoicePoint*> choicePoints;
    std::vector<VariableReference*> countRefs;
    std::vector<Divert*> diverts;

private:
    // Both bounds are inclusive: the minimum and the current version are themselves accepted.
    static void CheckVersion(int version) {
        if (version > kInkVersionCurrent)
            throw FormatError("Version of ink used to build story (" + std::to_string(version) +
                              ") was newer than the current version of the engine (" + std::to_string(kInkVersionCurrent) + ")");
        if (version < kInkVersionMinimumCompatible)
            throw FormatError("Version of ink used to build story (" + std::to_string(version) +
                              ") is too old to be loaded by this version of the engine");
    }
    // Gives '\0' at the end of the text, so callers can compare without testing the length first.
    char Peek() const { return pos_ < n_ ? s_[pos_] : '\0'; }
    char Next(const char* expected) {
        if (pos_ >= n_) Fail(std::string("expected ") + expected);
        return s_[pos_++];
    }
    // After an item of an object or array: true on ',', false on its closing bracket.
    bool MoreItems(char close, const char* expectedAtEnd) {
        SkipWs();
        char sep = Next(expectedAtEnd);
        if (sep == ',') return true;
        if (sep == close) return false;
        // Steps back onto the unexpected character, so pos_ stands on it when Fail is called.
        --pos_;
        Fail(std::string("expected ',' or '") + close + "'");
    }
    // A string token; escapes are decoded into out, plain strings are viewed in place.
    std::string_view ReadString(std::string& out) {
        if (Peek() != '"') Fail("expected a string");
        ++pos_;
        size_t start = pos_;
        while (pos_ < n_ && !kStop.stop[(unsigned char)s_[pos_]]) ++pos_;
        if (pos_ >= n_) Fail("unterminated string");
        if ((unsigned char)s_[pos_] < 0x20) Fail("control character in string");
        // pos_ is already past the closing quote, hence the -1. For ab starting at 5 the quote is
        // at 7, pos_ becomes 8, and the length is 8 - 1 - 5 = 2.
        if (s_[pos_] == '"') { ++pos_; return std::string_view(s_ + start, pos_ - 1 - start); }
        // The plain run ended at a backslash, so what was scanned so far is copied and the rest is
        // added piece by piece. From here on the result is a view of out, which must live as long
        // as the view is used.
        out.assign(s_ + start, pos_ - start);
        for (;;) {
            if (pos_ >= n_) Fail("unterminated string");
            char ch = s_[pos_];
            if (ch == '"') { ++pos_; break; }
            if ((unsigned char)ch < 0x20) Fail("control character in string");
            if (ch != '\\') { out.push_back(ch); ++pos_; continue; }
            ++pos_;
            if (pos_ >= n_) Fail("expected an escape");
            PutUtf8([&out](char b) { out.push_back(b); }, ReadEscape());
        }
        return out;
    }
    // Also takes the colon after the key. It returns a copy because the view may point into
    // scratch, which ends with this call.
    std::string ReadKey() {
        std::string scratch;
        std::string key(ReadString(scratch));
        SkipWs();
        if (Next("':'") != ':') { --pos_; Fail("expected ':'"); }
        return key;
    }
    // Skipped values still have to be well formed: a missing separator or an open string inside
    // them fails the parse.
    void SkipValue(int depth) {
        if (depth > kMaxDepth) Fail("nesting is too deep");
        SkipWs();
        char ch = Peek();
        std::string scratch;
        if (ch == '"') { ReadString(scratch); return; }
        if (ch == '{' || ch == '[') {
            char close = ch == '{' ? '}' : ']';
            ++pos_;
            SkipWs();
            if (Peek() == close) { ++pos_; return; }
            for (;;) {
                // An object's members have a name before the value; array items do not.
                if (ch == '{') { SkipWs(); ReadKey(); }
                SkipValue(depth + 1);
                if (!MoreItems(close, "a separator")) return;
            }
        }
        // Strings and brackets were dealt with above, so this call reads one simple value and does
        // not come back here.
        Token t;
        ParseScalarOrSkip(t, depth);
    }

    // Scalars; anything else is skipped.
    void ParseScalarOrSkip(Token& t, int depth) {
        SkipWs();
        char ch = Peek();
        switch (ch) {
        // The view may point into t.owned, so t must not be moved while string is in use.
        case '"': t.kind = Token::Kind::String; t.string = ReadString(t.owned); return;
        case 't': Expect("true"); t.kind = Token::Kind::Bool; t.boolean = true; return;
        case 'f': Expect("false"); t.kind = Token::Kind::Bool; t.boolean = false; return;
        case 'n': Expect("null"); t.kind = Token::Kind::Null; return;
        // The value is read over, and None tells the caller that there was nothing usable in it.
        case '{': case '[': SkipValue(depth); t.kind = Token::Kind::None; return;
        default:
            if (ch == '-' || (ch >= '0' && ch <= '9')) { t.kind = Token::Kind::Number; t.number = ReadNumber(t.hasPoint); return; }
            if (pos_ >= n_) Fail("expected a value");
            Fail(std::string("unexpected character '") + ch + "'");
        }
    }

    // Expects lists by name with their items and numbers, such as {"Colors":{"red":1,"blue":2}}. A
    // value that is not an object is skipped, leaving the story without list definitions.
    void ParseListDefs() {
        SkipWs();
        if (Peek() != '{') { SkipValue(0); return; }
        ++pos_;
        SkipWs();
        if (Peek() == '}') { ++pos_; return; }
        for (;;) {
            SkipWs();
            ListDefinition def;
            def.name = ReadKey();
            SkipWs();
            if (Peek() != '{') Fail("expected the items of list '" + def.name + "'");
            ++pos_;
            SkipWs();
            if (Peek() == '}') ++pos_;
            else {
                for (;;) {
                    SkipWs();
                    std::string item = ReadKey();
                    Token t;
                    ParseScalarOrSkip(t, 1);
                    // Clamped before the conversion, because a double outside the range of int has
                    // no defined result: 3e9 becomes 2000000000. An item whose value is not a
                    // number gets 0.
                    int v = t.kind == Token::Kind::Number && std::isfinite(t.number) ? int(std::clamp(t.number, -2e9, 2e9)) : 0;
                    def.items.emplace_back(std::move(item), v);
                    if (!MoreItems('}', "',' or '}'")) break;
                }
            }
            c_.lists.Add(std::move(def));
            if (!MoreItems('}', "',' or '}'")) break;
        }
    }

    // --- content ---

    std::shared_ptr<const std::string> Intern(std::string_view s) {
        // The returned pointer shares ownership of the whole arena while pointing at one string in
        // it, so the text lives on while someone holds it. This relies on the arena not moving its
        // strings when it grows.
        auto& arena = *c_.strings;
        arena.emplace_back(s);
        return std::shared_ptr<const std::string>(c_.strings, &arena.back());
    }

    Object* MakeText(std::string_view s) {
        // A lone newline is one shared object, so no new text object is made for it.
        if (s == "\n") return &c_.newline;
        TextObject& o = c_.textStore.emplace_back();
        o.flagB = true;  // inline whitespace until a visible character shows up
        // One character other than a space or tab clears the flag. Empty text has none and keeps
        // it.
        for (char ch : s) if (ch != ' ' && ch != '\t') { o.flagB = false; break; }
        o.flagC = IsPlainText(s);
        o.text = c_.StoreText(s);
        return &o;
    }
    // Makes a new object on each call. Its address is kept in the tree, so the store must not move
    // its elements when it grows.
    Object* MakeValue(Value v) {
        ValueObject& o = c_.valueStore.emplace_back();
        o.value = std::move(v);
        return &o;
    }

    // Recognises a float spelled as a string: "2.5f" gives 2.5, while "2.5" lacks the f and "2f"
    // lacks the digits after the point. A sign is not accepted.
    static bool IsFloatSpelling(std::string_view s, double& out) {
        size_t i = 0;
        while (i < s.size() && isdigit((unsigned char)s[i])) ++i;
        if (i == 0 || i >= s.size()) return false;
        ++i;
        size_t fracStart = i;
        while (i < s.size() && isdigit((unsigned char)s[i])) ++i;
        if (i == fracStart || i + 1 != s.size() || s[i] != 'f') return false;
        // The f is cut off before the conversion.
        out = std::strtod(std::string(s.substr(0, s.size() - 1)).c_str(), nullptr);
        return true;
    }

    Object* FromString(std::string_view s) {
        double f = 0;
        // The caret marks text and must be tested first: "^void" is the word void, while "void"
        // without it is the shared void object.
        if (!s.empty() && s[0] == '^') return MakeText(s.substr(1));
        if (s == "\n") return &c_.newline;
        if (IsFloatSpelling(s, f)) return MakeValue(Value::Float(f));
        if (s == "<>") return &c_.glue;
        if (s == "void") return &c_.voidObject;
        // Last resort before failing: the name of a command or an operator.
        if (Object* o = Shared(s)) return o;
        Fail("Failed to convert token to runtime object: \"" + std::string(s) + "\"");
    }

    // One element of a container: content, or (when last) the terminator object.
    Object* ParseElement(int depth, Container& owner, bool& wasTerminator) {
        wasTerminator = false;
        SkipWs();
        char ch = Peek();
        if (ch == '[') return ParseContainer(depth + 1);
        if (ch == '{') return ParseObject(depth + 1, owner, wasTerminator);
        // A null closes the container without giving it a name, flags or named content.
        if (ch == 'n') { Expect("null"); wasTerminator = true; return nullptr; }
        Token t;
        ParseScalarOrSkip(t, depth);
        switch (t.kind) {
        // The decimal point decides the type, so 2 and 2.0 become different kinds of value.
        case Token::Kind::Number: return MakeValue(t.hasPoint ? Value::Float(t.number) : Value::Number(t.number));
        case Token::Kind::Bool: return MakeValue(Value::Bool(t.boolean));
        case Token::Kind::String: return FromString(t.string);
        default: Fail("unexpected value in content");
        }
    }

    // Expects pos_ on the opening bracket. Content must end with null or a terminator object, so
    // [null] is the shortest container that is accepted.
    Container* ParseContainer(int depth) {
        if (depth > kMaxDepth) Fail("nesting is too deep");
        Container& c = c_.containerStore.emplace_back();
        // The id is the position in containers and is taken before the children are parsed, so a
        // parent has a lower id than what it contains.
        c.id = int(c_.containers.size());
        c_.containers.push_back(&c);
        ++pos_;  // '['
        SkipWs();
        if (Peek() == ']') Fail("Invalid container in ink JSON: empty array");
        bool sawTerminator = false;
        // Children gather on a shared stack, so each container's list is allocated once at its size.
        size_t base = childStack_.size();
        // Moves this container's children off the shared stack when the function is left, also
        // when a failure unwinds it. If the parent has put 2 children there, base is 2: the
        // entries from 2 on go to this container, and the stack returns to 2 before the parent
        // adds it as its third.
        struct Commit {
            Parser& p; Container& c; size_t base;
            ~Commit() {
                c.content.assign(p.childStack_.begin() + long(base), p.childStack_.end());
                p.childStack_.resize(base);
            }
        } commit{*this, c, base};
        for (;;) {
            bool isTerminator = false;
            // Remembered so that a terminator in the wrong place is reported where it begins.
            size_t at = pos_;
            Object* child = ParseElement(depth, c, isTerminator);
            SkipWs();
            char sep = Next("',' or ']'");
            if (isTerminator) {
                if (sep != ']') { pos_ = at; Fail("Invalid container in ink JSON: the terminator must be the last element"); }
                sawTerminator = true;
                // Leaves the loop before child is used, since a terminator comes back as nullptr.
                break;
            }
            // Shared objects, such as the newline, can stand in many containers at once and so
            // have no single parent or index to record.
            if (PlacedObject::IsPlaced(child->kind)) {
                auto* placed = static_cast<PlacedObject*>(child);
                placed->parent = &c;
                // Entries below base belong to the enclosing containers, so they are taken off to
                // get the position within this one.
                placed->indexInParent = int(childStack_.size() - base);
            }
            childStack_.push_back(child);
            if (sep == ',') continue;
            if (sep == ']') break;
            --pos_;
            Fail("expected ',' or ']'");
        }
        if (!sawTerminator) Fail("Invalid container in ink JSON: the last element must be null or an object");
        return &c;
    }

    // The shared command or operator object named s.
    Object* Shared(std::string_view s) {
        // The table is filled on first use from the standard name of each command and operator.
        if (sharedByName_.empty()) {
            for (size_t i = 0; i < size_t(CommandType::Count_); ++i) sharedByName_.emplace(CommandName(CommandType(i)), &c_.commands[i]);
            for (size_t i = 0; i < size_t(NativeOp::Count_); ++i) sharedByName_.emplace(NativeOpName(NativeOp(i)), &c_.natives[i]);
        }
        auto it = sharedByName_.find(s);
        if (it != sharedByName_.end()) return it->second;
        NativeOp op;
        int params = 0;
        // Spellings missing from the table are tried here, which can lead to the same operator
        // object.
        if (NativeOpFromName(s, op, params)) return &c_.natives[size_t(op)];
        return nullptr;
    }
    std::unordered_map<std::string_view, Object*> sharedByName_;

    bool IsShared(const Object* o) const {
        return o->kind == ObjectKind::ControlCommand || o->kind == ObjectKind::NativeFunctionCall ||
               o->kind == ObjectKind::Glue || o->kind == ObjectKind::Void;
    }

    // Reads a nested object ("list") or array ("origins") as raw members.
    void ParseRawMembers(Token& t, int depth) {
        if (depth > kMaxDepth) Fail("nesting is too deep");
        char open = Peek();
        char close = open == '{' ? '}' : ']';
        t.kind = open == '{' ? Token::Kind::Object : Token::Kind::Array;
        ++pos_;
        SkipWs();
        if (Peek() == close) { ++pos_; return; }
        for (;;) {
            SkipWs();
            // Array items get an empty name, so both forms can be kept in members.
            std::string key = open == '{' ? ReadKey() : std::string();
            Token v;
            SkipWs();
            if (Peek() == '{' || Peek() == '[') ParseRawMembers(v, depth + 1);
            else {
                ParseScalarOrSkip(v, depth + 1);
                // Copies the text into the token before it is moved into members; the view is then
                // cleared so that TextOf reads owned.
                if (v.kind == Token::Kind::String && v.owned.empty()) v.owned.assign(v.string);
                if (v.kind == Token::Kind::String) v.string = {};
            }
            t.members.emplace_back(std::move(key), std::move(v));
            if (!MoreItems(close, "a separator")) return;
        }
    }

    static std::string TextOf(const Token& t) {
        // A view with a null data pointer means that the text was moved to owned. Testing for an
        // empty view would not do, since "" in the JSON is empty but not null.
        if (t.kind == Token::Kind::String) return t.string.data() ? std::string(t.string) : t.owned;
        if (t.kind == Token::Kind::Number) return Value::Number(t.number).ToString();
        if (t.kind == Token::Kind::Bool) return t.boolean ? "true" : "false";
        return {};
    }
    // A missing token, null, false, 0 and "" count as not set; a nested object, array or container
    // counts as set even when empty.
    static bool Truthy(const Token* t) {
        if (!t) return false;
        switch (t->kind) {
        case Token::Kind::Bool: return t->boolean;
        case Token::Kind::Number: return t->number != 0;
        case Token::Kind::String: return !TextOf(*t).empty();
        case Token::Kind::Container: case Token::Kind::Object: case Token::Kind::Array: return true;
        default: return false;
        }
    }
    // Gives 0 for a missing token and for kinds other than number and string. A string is read up
    // to its first character that is not a digit, so "12" gives 12 and "x" gives 0.
    static int IntOf(const Token* t) {
        if (!t) return 0;
        if (t->kind == Token::Kind::Number && std::isfinite(t->number)) return int(std::clamp(t->number, -2e9, 2e9));
        if (t->kind == Token::Kind::String) return std::atoi(TextOf(*t).c_str());
        return 0;
    }

    // Reads the fields first and decides afterwards what the object is, because the deciding key
    // need not come first. The tests below run in a fixed order, and the first that fits settles
    // the kind.
    Object* ParseObject(int depth, Container& owner, bool& wasTerminator) {
        if (depth > kMaxDepth) Fail("nesting is too deep");
        // Errors about the object as a whole are reported at its opening brace.
        size_t start = pos_;
        ++pos_;  // '{'
        // Each depth has its own field list, which is reused to save allocations. Nested objects
        // run at a greater depth and may enlarge the pool while fields is still in use; a deque
        // keeps such references valid when it grows at the end.
        if (fieldPool_.size() <= size_t(depth)) fieldPool_.resize(size_t(depth) + 1);
        auto& fields = fieldPool_[size_t(depth)];
        fields.clear();
        // Filled after the loop, because fields may move its entries while it grows.
        const Token* byKey[size_t(Key::Count_)] = {};
        SkipWs();
        if (Peek() == '}') ++pos_;
        else {
            for (;;) {
                SkipWs();
                std::string key = ReadKey();
                SkipWs();
                Token t;
                // An array is normally a container of content. The one under "origins" is a plain
                // list of names without a terminator, so it must not be parsed as one.
                if (Peek() == '[' && key != "origins") {
                    t.kind = Token::Kind::Container;
                    t.container = ParseContainer(depth + 1);
                } else if (Peek() == '{' || Peek() == '[') {
                    ParseRawMembers(t, depth + 1);
                } else {
                    ParseScalarOrSkip(t, depth);
                    if (t.kind == Token::Kind::String && t.owned.empty()) { t.owned.assign(t.string); }
                    if (t.kind == Token::Kind::String) t.string = {};
                }
                fields.emplace_back(std::move(key), std::move(t));
                if (!MoreItems('}', "',' or '}'")) break;
            }
        }
        for (auto& f : fields) {
            Key k = KeyOf(f.first);
            // With a repeated key the first one counts.
            if (k != Key::Other && !byKey[size_t(k)]) byKey[size_t(k)] = &f.second;
        }
        auto find = [&](Key k) -> const Token* { return byKey[size_t(k)]; };
        // Treats a nested value as missing, so a container that happens to be named like a known
        // key is not taken for an instruction.
        auto scalar = [&](Key k) -> const Token* {
            const Token* t = byKey[size_t(k)];
            return t && t->kind != Token::Kind::Container && t->kind != Token::Kind::Object && t->kind != Token::Kind::Array ? t : nullptr;
        };
        const Token* p = nullptr;
        if ((p = scalar(Key::DivertTargetValue)) && Truthy(p)) return MakeValue(Value::DivertTarget(TextOf(*p)));
        if ((p = scalar(Key::VarPointer)) && Truthy(p)) {
            const Token* ci = scalar(Key::ContextIndex);
            // Without "ci" the context index is -1.
            return MakeValue(Value::VariablePointer(TextOf(*p), ci ? IntOf(ci) : -1));
        }
        struct DivertKind { Key key; bool pushes; PushPopType type; bool external; };
        // Four keys that differ in whether they push onto the stack, with which frame type, and
        // whether the target lies outside the story.
        static const DivertKind kinds[] = {
            {Key::Divert, false, PushPopType::Function, false},
            {Key::Function, true, PushPopType::Function, false},
            {Key::Tunnel, true, PushPopType::Tunnel, false},
            {Key::External, false, PushPopType::Function, true},
        };
        for (auto& k : kinds) {
            if (!((p = scalar(k.key)) && Truthy(p))) continue;
            Divert& d = c_.divertStore.emplace_back();
            d.pushesToStack = k.pushes;
            d.stackPushType = k.type;
            d.isExternal = k.external;
            d.target = c_.StoreText(TextOf(*p));
            // With "var" set the text is the name of a variable that holds the target:
            // {"->":"x","var":true} goes where x points at that moment.
            if (Truthy(scalar(Key::Var))) {
                d.hasVariableTarget = true;
                d.variableName = c_.names.Intern(d.target);
            }
            d.isConditional = Truthy(scalar(Key::Conditional));
            if (k.external) {
                // A negative count is raised to 0.
                d.externalArgs = std::max(0, IntOf(scalar(Key::ExArgs)));
                c_.externalCalls.push_back(&d);
            }
            // Variable targets are not known yet and external functions have no path in the story,
            // so neither is queued for resolving.
            if (!d.hasVariableTarget && !d.isExternal) diverts.push_back(&d);
            return &d;
        }
        if ((p = scalar(Key::Choice)) && Truthy(p)) {
            ChoicePoint& cp = c_.choiceStore.emplace_back();
            cp.pathOnChoice = c_.StoreText(TextOf(*p));
            cp.flags = IntOf(scalar(Key::Flags));
            choicePoints.push_back(&cp);
            return &cp;
        }
        if ((p = scalar(Key::VarRef)) && Truthy(p)) {
            VariableReference& r = c_.varRefStore.emplace_back();
            r.name = c_.names.Intern(TextOf(*p));
            return &r;
        }
        if ((p = scalar(Key::Count)) && Truthy(p)) {
            VariableReference& r = c_.varRefStore.emplace_back();
            // Here the text is the path of a container whose count is read; it is resolved after
            // loading and is not a variable name.
            r.pathForCount = c_.StoreText(TextOf(*p));
            countRefs.push_back(&r);
            return &r;
        }
        bool global = true;
        p = scalar(Key::VarAssign);
        // "VAR=" is tried first and makes the assignment global; "temp=" makes it a temporary one.
        if (!Truthy(p)) { p = scalar(Key::TempAssign); global = false; }
        if (Truthy(p)) {
            VariableAssignment& a = c_.varAssStore.emplace_back();
            a.name = c_.names.Intern(TextOf(*p));
            a.isGlobal = global;
            // An assignment declares its variable unless "re" is set.
            a.isNewDeclaration = !Truthy(scalar(Key::Reassign));
            return &a;
        }
        // Tested for presence and not for Truthy, so a tag with empty text is still a tag.
        if ((p = scalar(Key::Tag))) {
            Tag& tag = c_.tagStore.emplace_back();
            tag.text = Intern(TextOf(*p));
            return &tag;
        }
        if (const Token* l = find(Key::List); l && l->kind == Token::Kind::Object) {
            InkList list;
            // Origins given by name matter for an empty list, whose items cannot show where it
            // came from.
            if (const Token* o = find(Key::Origins); o && o->kind == Token::Kind::Array)
                for (auto& m : o->members) list.initialOriginNames.push_back(TextOf(m.second));
            for (auto& m : l->members) {
                InkListItem item;
                // "Colors.red" splits at the first dot into origin Colors and item red. A name
                // without a dot has no origin, and "?.red" is stored with an empty one.
                size_t dot = m.first.find('.');
                if (dot == std::string::npos) item.itemName = m.first;
                else {
                    item.originName = m.first.substr(0, dot);
                    item.itemName = m.first.substr(dot + 1);
                    if (item.originName == "?") item.originName.clear();
                }
                item.value = IntOf(&m.second);
                list.Add(std::move(item));
            }
            return MakeValue(Value::List(std::move(list)));
        }
        // Otherwise it is a container's terminator: count flags, name and named-only content.
        SkipWs();
        // A terminator must be the last element, so anything but a closing bracket here means that
        // the object is of an unknown kind.
        if (Peek() != ']') { pos_ = start; Fail("Failed to convert token to runtime object: unknown object in ink JSON"); }
        wasTerminator = true;
        for (auto& f : fields) {
            // The mask keeps the three bits of CountFlags: 5 means visits, counted at the start
            // only.
            if (f.first == "#f") owner.countFlags = uint8_t(IntOf(&f.second) & 7);
            else if (f.first == "#n") { owner.name = c_.StoreText(TextOf(f.second)); owner.hasName = !owner.name.empty(); }
            else if (f.second.kind == Token::Kind::Container) {
                Container* nc = f.second.container;
                // Named content is reached by name and is not part of the owner's content list,
                // hence the index -1. The key also replaces a name the container gave itself,
                // since it is set after that container was parsed.
                nc->parent = &owner;
                nc->indexInParent = -1;
                nc->name = c_.StoreText(f.first);
                nc->hasName = !nc->name.empty();
                // Kept aside for IndexNames, which adds these after the named children found in
                // content.
                namedOnly_.emplace_back(&owner, nc);
            } else {
                pos_ = start;
                Fail("Invalid named content '" + f.first + "' in ink JSON: expected a container");
            }
        }
        return nullptr;
    }

public:
    // Must run after Run and before the paths are resolved, because Container::Named searches a
    // sorted list. Where both sources have the same name, the named-only container is the later
    // entry and wins.
    void IndexNames() {
        for (Container* c : c_.containers)
            for (Object* child : c->content)
                if (child->kind == ObjectKind::Container && static_cast<Container*>(child)->hasName)
                    c->namedContent.emplace_back(static_cast<Container*>(child)->name, child);
        for (auto& n : namedOnly_) n.first->namedContent.emplace_back(n.second->name, n.second);
        for (Container* c : c_.containers) {
            auto& nc = c->namedContent;
            if (nc.size() < 2) continue;
            // The sort has to be stable, or the order of equal names would be lost and with it
            // which of them came last.
            std::stable_sort(nc.begin(), nc.end(), [](auto& a, auto& b) { return a.first < b.first; });
            // Later entries win, as a map assignment would.
            size_t w = 0;
            // Packs the list in place. For a, a, b the first a is passed over, the second goes to
            // slot 0 and b to slot 1, leaving two entries.
            for (size_t i = 0; i < nc.size(); ++i) {
                if (i + 1 < nc.size() && nc[i + 1].first == nc[i].first) continue;
                nc[w++] = nc[i];
            }
            nc.resize(w);
        }
    }

private:
    StoryContent& c_;
    // Each pair is the owner and the container to be found in it by name.
    std::vector<std::pair<Container*, Container*>> namedOnly_;
    std::deque<std::vector<std::pair<std::string, Token>>> fieldPool_;
    std::vector<Object*> childStack_;  // one per depth; stable references
};

}  // namespace

// If the parse fails, the exception passes through and content keeps what was read up to then, so
// the caller should not play it.
void ParseStoryContent(StoryContent& content, std::string_view json) {
    Parser p(content, json);
    p.Run();
    p.IndexNames();
    // Resolve every static target once, so playing never searches paths. A target that is not
    // there stays unresolved (the compiler never writes one), and reaching it is an error.
    for (Divert* d : p.diverts) {
        ParsedPath path = ParsePath(d->target);
        if (path.components.empty()) continue;
        SearchResult r = ResolvePath(d, path);
        // An approximate result means that the path led only part of the way, and it is not
        // accepted as a target.
        if (!r.obj || r.approximate) continue;
        if (path.components.back().isIndex()) {
            // The object found may be shared content without a parent: take the container searched.
            SearchResult parent = ResolvePath(d, ParsedPath{path.isRelative, {path.components.begin(), path.components.end() - 1}});
            Container* pc = parent.approximate ? nullptr : parent.container();
            // For "knot.2" the container knot is looked up and the pointer becomes knot with index
            // 2. If knot itself is not found exactly, the pointer stays empty.
            d->targetPointer = pc ? Pointer{pc, path.components.back().index} : Pointer{};
        } else {
            // A path that ends in a name leads to the first element of that container.
            d->targetPointer = Pointer::StartOf(r.container());
        }
    }
    // Gives nullptr for a path that is not found exactly. The search starts from the object
    // itself, which is what a relative path is measured from.
    auto exactContainer = [](PlacedObject* from, std::string_view path) {
        SearchResult r = ResolvePath(from, ParsePath(path));
        return r.approximate ? nullptr : r.container();
    };
    // Choices and counts need the container alone, so no index is worked out for them as it is for
    // a divert.
    for (ChoicePoint* cp : p.choicePoints) cp->choiceTarget = exactContainer(cp, cp->pathOnChoice);
    for (VariableReference* r : p.countRefs) r->containerForCount = exactContainer(r, r->pathForCount);
}

}  // namespace Ink
