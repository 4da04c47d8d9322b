/*
 * Turns one typed line into the lines of its answer. Run takes the first word as the verb and
 * leaves the rest of the stream to RunCommand, which picks a branch by that verb and asks the
 * managers for the running game's parts on each call, so no command state is kept here. A helper
 * that cannot go on either answers with a plain sentence or throws, and Run turns the exception
 * into an answer line. The restore report reads the save as JSON through small helpers that make a
 * missing member count as empty.
 */
#include "app/kalvo/DebugConsole.h"

#include <charconv>
#include <exception>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ExceptionText.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/Manager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/story/InkManager.h"
#include "ink/runtime/Value.h"

namespace Kalvo::App {

namespace {

using Lines = std::vector<std::string>;
using nlohmann::json;

const Lines kHelp = {
    "jump KNOT[.STITCH]   go on from there at the next line",
    "get VAR              a story variable; 'vars' lists them all",
    "set VAR VALUE        42, 1.5, true, false or text",
    "coins N, cups N      give (or take, with -N)",
    "fast                 fast mode on or off",
    "restore              what the current restore point holds",
};

// Throws rather than answering, so each caller can use the story at once; Run's catch turns the
// exception into the answer.
Managers::InkManager& Ink() {
    auto* ink = Managers::Manager::Ink();
    if (!ink) throw std::runtime_error("no story is playing");
    return *ink;
}

// Text is shown in quotes so that it can be told from a number: the string 42 appears as "42", the
// whole number as 42.
std::string Shown(const ::Ink::Value& v) {
    return v.type() == ::Ink::ValueType::String ? "\"" + v.ToString() + "\"" : v.ToString();
}

// A value as typed: a whole number, a decimal, true or false, else text (quotes optional).
::Ink::Value Parse(std::string text) {
    // Exact match in lower case only: True is kept as text.
    if (text == "true" || text == "false") return ::Ink::Value::Bool(text == "true");
    const char* end = text.data() + text.size();
    long long whole = 0;
    // The whole input must be used up, not just its start. For 1.5 the parse stops at the point,
    // so p is not end and the decimal branch takes it. A whole number too large for long long
    // fails with an error code and becomes a decimal as well.
    if (auto [p, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && p == end)
        return ::Ink::Value::Int(static_cast<double>(whole));
    double number = 0;
    if (auto [p, ec] = std::from_chars(text.data(), end, number); ec == std::errc() && p == end)
        return ::Ink::Value::Float(number);
    // Quotes come off only after the number tests, so a typed "42" stays text while a bare 42 is a
    // number. The size test keeps a single quote character from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return ::Ink::Value::String(std::move(text));
}

Lines Give(const std::string& what, const std::string& amount) {
    int n = 0;
    const char* end = amount.data() + amount.size();
    // Rejects trailing characters too: in 12x the parse stops at x, before end, and nothing is
    // given.
    if (auto [p, ec] = std::from_chars(amount.data(), end, n); ec != std::errc() || p != end || amount.empty())
        return {what + " takes a whole number, not '" + amount + "'"};
    auto* profile = Managers::Manager::Profile();
    if (!profile) return {"no player profile is loaded"};
    Model::UserProfile& user = profile->User();
    const bool coins = what == "coins";
    // The sign picks the call: 30 adds 30, -30 spends 30, and 0 goes the adding way.
    const auto done = n >= 0 ? (coins ? user.TryAddCoinsAsync(n) : user.TryAddCupsAsync(n))
                             : (coins ? user.TrySpendCoinsAsync(-n) : user.TrySpendCupsAsync(-n));
    // Only a finished call can be read as a refusal; one still pending goes on to the balance
    // below.
    if (done.IsCompleted() && !done.Result()) return {"the player has fewer " + what + " than that"};
    const auto held = coins ? user.GetCoinsAsync() : user.GetCupsAsync();
    return {what + ": " + (held.IsCompleted() ? std::to_string(held.Result()) : std::string("?"))};
}

// A member of an object, or null when there is none: restore points of older builds lack some.
const json& At(const json& j, const char* key) {
    // One shared null for every miss. It is static because a reference to it is returned, and
    // since null is not an object, nested lookups fall through to null instead of throwing.
    static const json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

std::string Str(const json& j, const char* key) {
    const json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Range-for over an array or an object's values; nothing for anything else.
const json& Items(const json& j) {
    // Static for the same reason as in At: the loops hold a reference to what is returned.
    static const json none = json::array();
    return j.is_array() || j.is_object() ? j : none;
}

// Where the story stands in a state, thread by thread: "knot.stitch at 3".
std::string Positions(const json& state) {
    // Walks flows, then their threads, then each thread's call stack, joining all elements into
    // one list. An element with cPath ep2.hall and idx 3 gives "ep2.hall at 3"; without a numeric
    // idx the place is shown as "?".
    std::string out;
    for (const auto& flow : Items(At(state, "flows")))
        for (const auto& thread : Items(At(At(flow, "callstack"), "threads")))
            for (const auto& element : Items(At(thread, "callstack"))) {
                if (!out.empty()) out += ", ";
                const json& idx = At(element, "idx");
                out += Str(element, "cPath") + " at " + (idx.is_number() ? idx.dump() : std::string("?"));
            }
    return out.empty() ? "nowhere" : out;
}

Lines Restore() {
    auto* files = Managers::Manager::Files();
    if (!files) return {"no save files are open"};
    std::string text;
    if (!files->TryReadText(Managers::FileManager::EType::Current, [&](std::string& t) { text = std::move(t); }))
        return {"there is no restore point yet"};
    // Malformed text throws here and ends the command; the answer is then the exception's text.
    const json point = json::parse(text);
    Lines out = {"restore point: " + files->GetFile(Managers::FileManager::EType::Current).path().string()};
    const json& ink = At(point, "ink");
    // The story state is JSON stored as a string inside the JSON, so it needs a second parse
    // below. A missing or non-string state gives empty text and is reported as the episode's
    // start.
    const std::string stateText = Str(ink, "state");
    if (stateText.empty()) {
        out.push_back("story: from the episode's start");
    } else {
        const json state = json::parse(stateText);
        out.push_back("story at: " + Positions(state));
        std::string vars;
        for (const auto& [name, value] : Items(At(state, "variablesState")).items())
            vars += (vars.empty() ? "" : ", ") + name + "=" + value.dump();
        out.push_back("variables: " + (vars.empty() ? std::string("none") : vars));
    }
    std::string stage;
    // Slots whose line has no text are skipped, so the fallback wording also appears when slots
    // exist but are all blank.
    for (const auto& [slot, line] : Items(At(ink, "warmup")).items())
        if (!Str(line, "text").empty()) stage += (stage.empty() ? "" : ", ") + slot + " " + Str(line, "text");
    out.push_back("stage: " + (stage.empty() ? std::string("as the episode starts") : stage));
    const json& history = Items(At(point, "history"));
    // back() is reached only when the history has entries; calling it on an empty list is not
    // allowed.
    out.push_back("history: " + std::to_string(history.size()) + " line(s)" +
                  (history.empty() ? "" : ", last \"" + Str(history.back(), "text") + "\""));
    for (const auto& person : Items(At(At(point, "outfit"), "states"))) {
        std::string parts;
        // The sprite names of one person are joined by spaces; a selector without a name still
        // adds its separator.
        for (const auto& s : Items(At(person, "_selectors"))) parts += (parts.empty() ? "" : " ") + Str(At(s, "spriteHash"), "_str");
        out.push_back("person " + Str(At(person, "_hash"), "_str") + ": " + parts);
    }
    return out;
}

// Each branch that needs an argument also tests for it, so a known verb typed alone falls through
// to the "needs more" answer near the end.
Lines RunCommand(const std::string& verb, std::istringstream& in) {
    std::string a, rest;
    in >> a;
    // Takes the remainder as one piece with its inner spaces: in "set mood very happy", a is mood
    // and rest is "very happy". With nothing left, rest stays empty.
    std::getline(in >> std::ws, rest);
    if (verb == "help" || verb == "?") return kHelp;
    if (verb == "jump" && !a.empty()) {
        Ink().JumpTo(a);
        return {"jumps to '" + a + "': the story goes on from there at the next line"};
    }
    if (verb == "get" && !a.empty()) return {a + " = " + Shown(Ink().GetVariable(a))};
    if (verb == "vars") {
        Lines out;
        for (const auto& name : Ink().VariableNames()) out.push_back(name + " = " + Shown(Ink().GetVariable(name)));
        return out.empty() ? Lines{"the story has no variables"} : out;
    }
    if (verb == "set" && !a.empty() && !rest.empty()) {
        auto& ink = Ink();
        (void)ink.GetVariable(a);  // an undeclared name fails here, not as a new global
        ink.SetVariable(a, Parse(rest));
        // Reads the variable back, so the answer shows what the story now holds rather than what
        // was typed.
        return {a + " = " + Shown(ink.GetVariable(a))};
    }
    if ((verb == "coins" || verb == "cups") && !a.empty()) return Give(verb, a);
    if (verb == "fast") {
        const bool on = !Controller::ApplicationRunner::FastMode();
        on ? Controller::ApplicationRunner::BeginFastmode() : Controller::ApplicationRunner::EndFastmode();
        return {on ? "fast mode on" : "fast mode off"};
    }
    if (verb == "restore") return Restore();
    for (const char* known : {"jump", "get", "set", "coins", "cups"})
        if (verb == known) return {"'" + verb + "' needs more: type help"};
    return {"no command '" + verb + "': type help"};
}

}  // namespace

std::vector<std::string> DebugConsole::Run(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    // A blank line is no command and gives no answer lines at all.
    if (!(in >> verb)) return {};
    try {
        return RunCommand(verb, in);
    } catch (...) {
        return {verb + ": " + Engine::ExceptionText(std::current_exception())};
    }
}

}  // namespace Kalvo::App
