/*
 * Builds the reading settings sheet in code and steps one setting per press. The table from Rows
 * drives it: a row's number picks its button, its label and the functions that read and write its
 * setting. A press goes through Step, which changes a copy of the current settings, applies it,
 * saves it and rewrites the labels. Open and Close toggle the sheet and, with it, the shared held
 * flag that stops the lines below.
 */
#include "game/dialog/ReadingSettingsPanel.h"

#include <cstdlib>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFit.h"
#include "game/dialog/ReadingWords.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(ReadingSettingsPanel);

namespace {

constexpr Engine::Color kShade{0.04f, 0.04f, 0.09f, 0.85f};
constexpr Engine::Color kInk{0.94f, 0.93f, 0.98f, 1};
constexpr Engine::Color kAccent{0.878f, 0.212f, 0.561f, 1};

// A row's setting: its name, its values' words, and how it reads and writes the settings.
struct Row {
    const char* key;
    const char* english;
    std::vector<std::pair<const char*, const char*>> values;  // key, English
    // Both functions work with an index into values, not with the setting's raw value, so the
    // order of values must match what they convert.
    int (*get)(const ReadingSettings&);
    void (*set)(ReadingSettings&, int);
};

const std::pair<const char*, const char*> kOff{"READ_OFF", "Off"}, kOn{"READ_ON", "On"};

// Finds the step nearest to a stored speed that may lie between steps: 50 is 10 away from 40 and
// 30 away from 80, so it gives index 2. On a tie, such as 60, the strict comparison keeps the
// lower index. The limit 4 is the length of kTextSpeeds.
int SpeedIndex(const ReadingSettings& s) {
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(ReadingSettingsPanel::kTextSpeeds[i] - s.textSpeed) <
            std::abs(ReadingSettingsPanel::kTextSpeeds[best] - s.textSpeed))
            best = i;
    return best;
}

const std::vector<Row>& Rows() {
    // The position here is the row number used by Step and RowText, and the table must hold kRows
    // entries. The speed words follow kTextSpeeds in order: 0, 20, 40 and 80. The enum rows cast
    // the index directly, so their words must follow the enum's order.
    static const std::vector<Row> rows = {
        {"READ_TEXT_SPEED", "Text speed",
         {{"READ_SPEED_INSTANT", "Instant"}, {"READ_SPEED_SLOW", "Slow"}, {"READ_SPEED_NORMAL", "Normal"},
          {"READ_SPEED_FAST", "Fast"}},
         SpeedIndex, [](ReadingSettings& s, int i) { s.textSpeed = ReadingSettingsPanel::kTextSpeeds[i]; }},
        {"READ_AUTO", "Auto-advance", {kOff, kOn}, [](const ReadingSettings& s) { return s.autoAdvance ? 1 : 0; },
         [](ReadingSettings& s, int i) { s.autoAdvance = i == 1; }},
        {"READ_SKIP_UNREAD", "Skip unread lines", {kOff, kOn},
         [](const ReadingSettings& s) { return s.skipUnread ? 1 : 0; },
         [](ReadingSettings& s, int i) { s.skipUnread = i == 1; }},
        {"READ_TIMED_CHOICES", "Timed choices",
         {{"READ_TIMED_NORMAL", "Normal"}, {"READ_TIMED_DOUBLE", "Double time"}, {"READ_TIMED_OFF", "No timer"}},
         [](const ReadingSettings& s) { return static_cast<int>(s.timedChoices); },
         [](ReadingSettings& s, int i) { s.timedChoices = static_cast<TimedChoices>(i); }},
        {"READ_EASY_GESTURES", "Tap for swipes", {kOff, kOn},
         [](const ReadingSettings& s) { return s.easyGestures ? 1 : 0; },
         [](ReadingSettings& s, int i) { s.easyGestures = i == 1; }},
        {"READ_TEXT_SIZE", "Text size",
         {{"READ_SIZE_NORMAL", "Normal"}, {"READ_SIZE_LARGE", "Large"}, {"READ_SIZE_LARGEST", "Largest"}},
         [](const ReadingSettings& s) { return static_cast<int>(s.textSize); },
         [](ReadingSettings& s, int i) { s.textSize = static_cast<TextSize>(i); }},
        {"READ_HIGH_CONTRAST", "High contrast", {kOff, kOn},
         [](const ReadingSettings& s) { return s.highContrast ? 1 : 0; },
         [](ReadingSettings& s, int i) { s.highContrast = i == 1; }},
        {"READ_REDUCED_MOTION", "Reduced motion", {kOff, kOn},
         [](const ReadingSettings& s) { return s.reducedMotion ? 1 : 0; },
         [](ReadingSettings& s, int i) { s.reducedMotion = i == 1; }},
    };
    return rows;
}

Engine::RectTransform& Place(Engine::GameObject& go, Engine::Vector2 anchor, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Vector2 pivot) {
    auto& rt = go.AddComponent<Engine::RectTransform>();
    // Both anchors are one point, so the element keeps the given size instead of stretching with
    // its parent.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    rt.pivot = pivot;
    return rt;
}

// A text that fills its element and follows the player's text size.
Engine::Text& Label(Engine::GameObject& parent, const char* name, float size, bool bold, Engine::TextAnchor align) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.Stretch();
    // The negative delta keeps the text 32 narrower and 8 lower than the element it fills.
    rt.sizeDelta = {-32, -8};
    auto& t = go.AddComponent<Engine::Text>();
    t.SetFontSize(size);
    t.SetBold(bold);
    t.color = kInk;
    t.alignment = align;
    t.followsTextSize = true;
    return t;
}

}  // namespace

// The component sits on the root while opening and closing switch only the Sheet below it, so the
// panel itself stays active when closed.
ReadingSettingsPanel& ReadingSettingsPanel::Build(Engine::GameObject& parent) {
    Engine::GameObject& root = Engine::GameObject::Create("ReadingSettings", &parent.transform());
    root.AddComponent<Engine::RectTransform>().Stretch();
    ReadingSettingsPanel& panel = root.AddComponent<ReadingSettingsPanel>();

    Engine::GameObject& sheet = Engine::GameObject::Create("Sheet", &root.transform());
    sheet.AddComponent<Engine::RectTransform>().Stretch();
    auto& shade = sheet.AddComponent<Engine::Image>();
    shade.color = kShade;
    shade.raycastTarget = true;  // what is below takes no taps while it is open

    Engine::GameObject& card = Engine::GameObject::Create("Card", &sheet.transform());
    Place(card, {0.5f, 0.5f}, {0, 0}, {500, 900}, {0.5f, 0.5f});
    card.AddComponent<Engine::Image>().sprite = "Art/hub/card.png";

    Engine::GameObject& title = Engine::GameObject::Create("Title", &card.transform());
    Place(title, {0.5f, 1}, {0, -20}, {440, 60}, {0.5f, 1});
    title.AddComponent<Engine::TextFit>();
    panel._title = &Label(title, "Text", 30, true, Engine::TextAnchor::MiddleCenter);
    // The fit was added before its text existed, so the two are linked only now.
    title.GetComponent<Engine::TextFit>()->text = panel._title.get();

    Engine::GameObject& list = Engine::GameObject::Create("Rows", &card.transform());
    // The list starts 92 below the card's top and is 790 high, ending 18 above the bottom of the
    // 900 card. Eight rows of 68, the 60 high Close button and eight gaps of 8 take 668, which
    // leaves 122 for rows that grow with the text size.
    Place(list, {0.5f, 1}, {0, -92}, {440, 790}, {0.5f, 1});
    auto& group = list.AddComponent<Engine::VerticalLayoutGroup>();
    group.spacing = 8;
    group.childAlignment = Engine::TextAnchor::UpperCenter;
    for (int i = 0; i < kRows; ++i) {
        Engine::GameObject& row = Engine::GameObject::Create("Row" + std::to_string(i), &list.transform());
        Place(row, {0.5f, 0.5f}, {0, 0}, {440, 68}, {0.5f, 0.5f});
        auto& image = row.AddComponent<Engine::Image>();
        image.sprite = "Art/hub/row.png";
        image.raycastTarget = true;
        auto& button = row.AddComponent<Engine::Button>();
        Engine::Text& label = Label(row, "Text", 20, true, Engine::TextAnchor::MiddleLeft);
        row.AddComponent<Engine::TextFit>().text = &label;
        // Buttons and labels are added together, so one index finds both for the same row.
        panel._rows.emplace_back(&button);
        panel._labels.emplace_back(&label);
        // The row number is captured by value because i moves on with the loop; the panel is
        // captured by reference and keeps the connection itself.
        panel._connections.push_back(button.onClick.Connect([&panel, i] { panel.Step(i); }));
    }

    // The last in the list, so rows grown for a large text size push it down rather than under it.
    Engine::GameObject& close = Engine::GameObject::Create("Close", &list.transform());
    Place(close, {0.5f, 0.5f}, {0, 0}, {220, 60}, {0.5f, 0.5f});
    auto& closeImage = close.AddComponent<Engine::Image>();
    closeImage.color = kAccent;
    closeImage.raycastTarget = true;
    panel._close = &close.AddComponent<Engine::Button>();
    panel._closeLabel = &Label(close, "Text", 24, true, Engine::TextAnchor::MiddleCenter);
    close.AddComponent<Engine::TextFit>().text = panel._closeLabel.get();
    // The sound belongs to the button alone; closing through the back stack calls Close directly
    // and is silent.
    panel._connections.push_back(panel._close->onClick.Connect([&panel] {
        UISounds::Play("but_close");
        panel.Close();
    }));

    panel._sheet = &sheet;
    // No words have been written yet: Open fills them in through Refresh, so they take the
    // language and settings in use at that time.
    sheet.SetActive(false);
    return panel;
}

bool ReadingSettingsPanel::IsOpen() const { return _sheet && _sheet->activeSelf(); }

void ReadingSettingsPanel::Open() {
    if (!_sheet) return;
    // Runs before the sheet is shown, since the settings or the language may have changed while it
    // was closed.
    Refresh();
    _sheet->SetActive(true);
    Reading::Now().held = true;
    // The entry keeps a Ref and tests it, so a call after the panel is gone does nothing.
    _back = Engine::BackStack::Push([self = Engine::Ref<ReadingSettingsPanel>(this)] {
        if (self) self->Close();
    });
}

void ReadingSettingsPanel::Close() {
    // Closing a closed panel must not clear held, which another panel over the lines may have set.
    if (!IsOpen()) return;
    _sheet->SetActive(false);
    Reading::Now().held = false;
    _back.Pop();
}

// Moves on by one and wraps at the end: Largest is index 2 of 3 values, so (2 + 1) % 3 gives 0,
// Normal. A speed of 50 counts as index 2 and so steps to index 3, which is 80. A row number
// outside the table is ignored.
void ReadingSettingsPanel::Step(int row) {
    if (row < 0 || row >= kRows) return;
    const Row& r = Rows()[static_cast<std::size_t>(row)];
    ReadingSettings s = Reading::Now().settings;
    r.set(s, (r.get(s) + 1) % static_cast<int>(r.values.size()));
    UISounds::Play("toggle_switch");
    // Must come before Refresh, because RowText reads the current settings from Reading::Now and
    // would otherwise show the old value.
    Reading::Now().Apply(s);
    s.Save();
    Refresh();
}

// Gives, for example, "Text size: Large" when the words fall back to English. The row must lie
// between 0 and kRows - 1, as it is not checked here.
std::string ReadingSettingsPanel::RowText(int row) const {
    const Row& r = Rows()[static_cast<std::size_t>(row)];
    const auto& [key, english] = r.values[static_cast<std::size_t>(r.get(Reading::Now().settings))];
    return Word(r.key, r.english) + ": " + Word(key, english);
}

void ReadingSettingsPanel::Refresh() {
    if (_title) _title->SetText(Word("READ_SETTINGS_TITLE", "Reading"));
    if (_closeLabel) _closeLabel->SetText(Word("READ_CLOSE", "Close"));
    // Counts on Build having added one label for each of the kRows rows.
    for (int i = 0; i < kRows; ++i)
        if (auto& label = _labels[static_cast<std::size_t>(i)]) label->SetText(RowText(i));
}

// A panel destroyed while open does not go through Close, so the hold is released here; otherwise
// the lines would stay held.
void ReadingSettingsPanel::OnDestroy() {
    if (IsOpen()) Reading::Now().held = false;
}

}  // namespace Kalvo::View::DialogSystem
