/*
 * Runs debug commands typed into an overlay or sent by the front end, and shows their answers.
 * Attach hooks Filter into the input, where it takes out what belongs to the console and leaves
 * the rest for the game. Submit runs a line and stores its answers, and Redraw copies them with
 * the line being typed into the text objects, calling Build when those are missing. The typed line
 * and the answers live in the panel, not in the scene objects, so they survive closing and
 * reopening.
 */
#include "app/kalvo/ConsolePanel.h"

#include <iostream>

#include "engine/input/Keys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CLog.h"

namespace Kalvo::App {

namespace {

// Sets both the number of rows Build creates and the number of answers Submit keeps, so each kept
// answer has a row.
constexpr std::size_t kShownLines = 14;
constexpr std::size_t kRowLetters = 64;  // what a row holds; the terminal and the log get it all
constexpr int kAboveEverything = 1000;

bool Opens(const Engine::InputEvent& e) {
    return e.kind == Engine::InputEvent::Kind::Key && (e.key == Engine::Keys::F1 || e.key == Engine::Keys::Backquote);
}

// Places the child by fractions of its parent: {0, 0.5} to {1, 1} is the upper half. The anchors
// are assigned after Stretch so that they have the last word.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    rect.anchorMin = min;
    rect.anchorMax = max;
    return go;
}

Engine::Text& Label(Engine::GameObject& parent, const char* name, Engine::Vector2 min, Engine::Vector2 max, float size) {
    auto& text = Child(parent, name, min, max).AddComponent<Engine::Text>();
    text.richText = false;  // commands and values are shown as typed, brackets and all
    text.SetFontSize(size);
    text.color = {0.86f, 0.93f, 0.86f, 1};
    text.alignment = Engine::TextAnchor::UpperLeft;
    return text;
}

// Drops the last UTF-8 character.
void Backspace(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The loop above removed the continuation bytes, so this takes the lead byte: for "é" (C3 A9)
    // A9 goes first, then C3. An empty line stays empty.
    if (!s.empty()) s.pop_back();
}

}  // namespace

ConsolePanel::~ConsolePanel() {
    if (Engine::GameObject* root = _root.get()) Engine::Destroy(*root);
}

void ConsolePanel::Attach(Engine::FrontEnd& frontEnd) {
    _kind = frontEnd.kind();
    // The filter holds a plain pointer to this panel, so the panel must outlive the front end's
    // use of it.
    frontEnd.AddInputFilter([this](std::int64_t, std::vector<Engine::InputEvent>& events) { Filter(events); });
}

std::string ConsolePanel::shownText() const {
    std::string text;
    for (const auto& row : _rows)
        if (row.get() && !row->text().empty()) text += row->text() + "\n";
    return text + (_input.get() ? _input->text() : std::string());
}

void ConsolePanel::Filter(std::vector<Engine::InputEvent>& events) {
    using Kind = Engine::InputEvent::Kind;
    std::vector<Engine::InputEvent> kept;
    bool toggled = false;
    for (const auto& e : events) {
        // Commands run whether the console is open or closed, and the game does not see them.
        if (e.kind == Kind::Command) {
            Submit(e.text, true);
            continue;
        }
        if (Opens(e)) {
            Toggle();
            toggled = true;
            continue;
        }
        // Tested for each event, so one batch can hold events for the game before the opening key
        // and events for the console after it.
        if (!_open) {
            kept.push_back(e);
            continue;
        }
        if (e.kind == Kind::Text) {
            // The key that opened the console types itself too.
            if (!(toggled && e.text == "`")) _line += e.text;
        } else if (e.kind == Kind::Key) {
            if (e.key == Engine::Keys::Return) {
                // Empties the typed line before the command runs, and Submit keeps its own copy in
                // _last.
                Submit(std::exchange(_line, {}), false);
            } else if (e.key == Engine::Keys::Backspace) {
                Backspace(_line);
            } else if (e.key == Engine::Keys::Up) {
                // Recalls one command only, and replaces whatever has been typed so far.
                _line = _last;
            } else if (e.key == Engine::Keys::Escape) {
                Toggle();
            }
        } else {
            kept.push_back(e);  // pointers and the window's own events still reach the game
        }
    }
    events = std::move(kept);
    // One redraw after the whole batch, so several keys in a frame cost a single update.
    if (_open) Redraw();
}

void ConsolePanel::Toggle() {
    _open = !_open;
    if (_open) {
        Redraw();
    } else if (Engine::GameObject* root = _root.get()) {
        Engine::Destroy(*root);
        // Makes the next Redraw see the objects as missing and build them anew.
        _root = nullptr;
    }
}

void ConsolePanel::Submit(const std::string& line, bool fromTerminal) {
    // A line that is empty or only spaces is dropped here, so it does not replace the command that
    // Up recalls.
    if (line.find_first_not_of(' ') == std::string::npos) return;
    _last = line;
    const auto answer = _console.Run(line);
    // On the terminal front end the answers go straight to the terminal, each after a ":", and
    // skip both the log and the panel. Commands sent through other front ends are logged and shown
    // like typed ones.
    if (fromTerminal && _kind == Engine::FrontEndKind::Terminal) {
        std::ostream& out = _terminal ? *_terminal : std::cout;
        for (const auto& a : answer) out << ":" << a << "\n";
        out << std::flush;
        return;
    }
    CLog::Info("console: " + line);
    for (const auto& a : answer) CLog::Info("console: " + a);
    // The echo counts as a row too: a command with 20 lines of answer leaves the last 14, and its
    // echo is gone.
    _answers.push_back("> " + line);
    for (const auto& a : answer) _answers.push_back(a);
    while (_answers.size() > kShownLines) _answers.pop_front();
}

void ConsolePanel::Build() {
    Engine::GameObject& root = Engine::GameObject::Create("DebugConsole");
    // Keeps the open console alive when the game loads another scene.
    Engine::Scenes().DontDestroyOnLoad(root);
    root.AddComponent<Engine::RectTransform>().Stretch();
    root.AddComponent<Engine::Canvas>().sortingOrder = kAboveEverything;
    Engine::GameObject& panel = Child(root, "Panel", {0, 0.5f}, {1, 1});
    panel.AddComponent<Engine::Image>().color = {0.04f, 0.05f, 0.07f, 0.93f};
    Engine::GameObject& edge = Child(panel, "Edge", {0, 0}, {1, 0.006f});
    edge.AddComponent<Engine::Image>().color = {0.35f, 0.8f, 0.45f, 1};
    auto& title = Label(panel, "Title", {0.04f, 0.9f}, {0.96f, 0.98f}, 34);
    title.SetBold(true);
    title.color = {0.35f, 0.8f, 0.45f, 1};
    title.SetText("Debug console  (F1 closes)");
    // A row per line: the answers are shown as typed, so no markup can break them.
    _rows.clear();
    const float top = 0.88f, bottom = 0.13f, row = (top - bottom) / kShownLines;
    for (std::size_t i = 0; i < kShownLines; ++i) {
        // y is the row's lower edge, hence i + 1. Each row is 0.75 / 14, about 0.054 high, so the
        // first spans about 0.826 to 0.88 and the last ends at 0.13, above the input line.
        const float y = top - row * static_cast<float>(i + 1);
        Engine::Text& text = Label(panel, "Answer", {0.04f, y}, {0.96f, y + row}, 28);
        text.wrap = false;
        _rows.emplace_back(&text);
    }
    _input = &Label(panel, "Line", {0.04f, 0.02f}, {0.96f, 0.1f}, 34);
    _input->SetBold(true);
    _root = &root;
}

void ConsolePanel::Redraw() {
    // Objects can vanish outside this class, so each one is checked before use. On the first
    // opening _root is still empty, which leads to Build as well.
    bool whole = _root.get() && _input.get();
    for (const auto& row : _rows) whole = whole && row.get();
    if (!whole) Build();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        std::string line = i < _answers.size() ? _answers[i] : std::string();
        // The hint fills the first row only until a first answer is stored.
        if (_answers.empty() && i == 0) line = "type help for the commands";
        if (line.size() > kRowLetters) line = line.substr(0, kRowLetters - 3) + "...";
        _rows[i]->SetText(line);
    }
    // The underscore stands for the cursor and is not part of the typed line.
    _input->SetText("> " + _line + "_");
}

}  // namespace Kalvo::App
