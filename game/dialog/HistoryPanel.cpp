/*
 * Shows the back-log as one rich-text page over the dialog canvas. Build creates the widgets with
 * the sheet closed; after that Update polls the keys and the wheel, opening the sheet or turning
 * input into Scroll steps. Open, Scroll and Update all go through Refresh, which shortens the
 * PageText string until it fits the page. While the sheet is open the shared Reading state is
 * held, so both Close and OnDestroy have to release it.
 */
#include "game/dialog/HistoryPanel.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/BackStack.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "game/dialog/ReadingSettings.h"
#include "game/dialog/ReadingWords.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(HistoryPanel);

namespace {

// The palette of the dialog screen: its night blue, the name plate's pink, the chevron's amber.
constexpr Engine::Color kSheet{0.07f, 0.07f, 0.14f, 0.98f};
constexpr Engine::Color kInk{0.94f, 0.93f, 0.98f, 1};
constexpr Engine::Color kAccent{0.878f, 0.212f, 0.561f, 1};

Engine::RectTransform& Place(Engine::GameObject& go, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                             Engine::Vector2 position, Engine::Vector2 size) {
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Engine::Text& Label(Engine::GameObject& go, std::string text, float size, bool bold, Engine::TextAnchor alignment) {
    auto& t = go.AddComponent<Engine::Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetBold(bold);
    t.color = kInk;
    t.alignment = alignment;
    return t;
}

}  // namespace

HistoryPanel& HistoryPanel::Build(Engine::GameObject& canvas) {
    Engine::GameObject& root = Engine::GameObject::Create("History", &canvas.transform());
    root.AddComponent<Engine::RectTransform>().Stretch();
    HistoryPanel& panel = root.AddComponent<HistoryPanel>();

    Engine::GameObject& sheet = Engine::GameObject::Create("Sheet", &root.transform());
    sheet.AddComponent<Engine::RectTransform>().Stretch();
    auto& shade = sheet.AddComponent<Engine::Image>();
    shade.color = kSheet;
    shade.raycastTarget = true;  // the lines below take no taps while it is open

    Engine::GameObject& title = Engine::GameObject::Create("Title", &sheet.transform());
    Place(title, {0, 1}, {1, 1}, {0, -48}, {-40, 56});
    panel._title = &Label(title, "", 30, true, Engine::TextAnchor::MiddleCenter);

    Engine::GameObject& page = Engine::GameObject::Create("Page", &sheet.transform());
    Place(page, {0, 0}, {1, 1}, {0, 8}, {-56, -236});
    page.AddComponent<Engine::RectMask>();
    Engine::GameObject& log = Engine::GameObject::Create("Log", &page.transform());
    log.AddComponent<Engine::RectTransform>().Stretch();
    panel._log = &Label(log, "", 22, false, Engine::TextAnchor::LowerLeft);
    panel._log->followsTextSize = true;

    Engine::GameObject& close = Engine::GameObject::Create("Close", &sheet.transform());
    Place(close, {0.5f, 0}, {0.5f, 0}, {0, 64}, {220, 64});
    close.AddComponent<Engine::Image>().color = kAccent;
    panel._close = &close.AddComponent<Engine::Button>();
    Engine::GameObject& closeLabel = Engine::GameObject::Create("Label", &close.transform());
    closeLabel.AddComponent<Engine::RectTransform>().Stretch();
    panel._closeLabel = &Label(closeLabel, "", 24, true, Engine::TextAnchor::MiddleCenter);
    panel._closeLabel->followsTextSize = true;
    panel._closeClick = panel._close->onClick.Connect([&panel] { panel.Close(); });

    panel._sheet = &sheet;
    // Only the sheet is switched off. The component sits on the root, which is left active so that
    // Update can still see the key that opens the panel.
    sheet.SetActive(false);
    return panel;
}

// The offset counts back from the newest entry. With 30 entries, offset 5 and count 12, end is 25
// and begin 13, so entries 13 to 24 are joined, oldest first. An offset past the oldest entry
// leaves the range empty and gives the fallback text.
std::string HistoryPanel::PageText(const Backlog& log, int offset, int count) {
    const auto& entries = log.Entries();
    const int end = static_cast<int>(entries.size()) - std::max(offset, 0);
    const int begin = std::max(0, end - std::clamp(count, 1, kEntriesShown));
    std::string out;
    for (int i = begin; i < end; ++i) {
        const BacklogEntry& e = entries[static_cast<std::size_t>(i)];
        if (!out.empty()) out += "\n\n";
        // The picked flag is tested before the speaker, so a chosen option shows no name even if
        // its entry has one.
        if (e.picked) out += "<color=#F2B33D>> " + e.text + "</color>";
        else if (e.speaker.empty()) out += "<color=#B8B4D8>" + e.text + "</color>";
        else out += "<b><color=#E0368F>" + e.speaker + "</color></b>\n" + e.text;
    }
    if (out.empty()) out = Word("HISTORY_EMPTY", "Nothing yet.");
    return out;
}

bool HistoryPanel::IsOpen() const { return _sheet && _sheet->activeSelf(); }

void HistoryPanel::Open() {
    if (!_sheet) return;
    _offset = 0;
    // The sheet may have no size on screen yet, so the layout made here is provisional; clearing
    // the flag makes Update repeat it.
    _laidOut = false;
    Refresh();
    _sheet->SetActive(true);
    Reading::Now().held = true;
    _back = Engine::BackStack::Push([self = Engine::Ref<HistoryPanel>(this)] {
        if (self) self->Close();
    });
}

void HistoryPanel::Close() {
    // Reached from the button, the key and the back stack; the test keeps a second call from
    // releasing the hold or popping again.
    if (!IsOpen()) return;
    _sheet->SetActive(false);
    Reading::Now().held = false;
    _back.Pop();
}

void HistoryPanel::Scroll(int entries) {
    const int size = static_cast<int>(Backlog::Now().Entries().size());
    // At least one entry stays on the page: with 5 entries the offset stops at 4, which shows only
    // the oldest. The inner max keeps the upper bound at 0 for an empty log, where clamp would
    // otherwise get its bounds in the wrong order.
    _offset = std::clamp(_offset + entries, 0, std::max(0, size - 1));
    Refresh();
}

void HistoryPanel::Refresh() {
    if (_title) _title->SetText(Word("HISTORY_TITLE", "History"));
    if (_closeLabel) _closeLabel->SetText(Word("HISTORY_CLOSE", "Close"));
    if (!_log) return;
    // The page holds as many of the latest entries as show whole at the player's text size.
    auto* rt = _log->gameObject().GetComponent<Engine::RectTransform>();
    Engine::TextMetrics* metrics = Engine::TextMetrics::Current();
    const float width = rt ? rt->width() : 0, height = rt ? rt->height() : 0;
    const float scale = rt && width > 0 ? rt->screenRect().w / width : 0;
    // Tries 12 entries, then 11, and so on, setting the text each time because the measurement
    // reads its runs. A single entry is accepted even if it is too tall, and without metrics or a
    // known size the first, fullest page stays.
    for (int count = kEntriesShown; count >= 1; --count) {
        _log->SetText(PageText(Backlog::Now(), _offset, count));
        if (!metrics || scale <= 0 || count == 1) break;
        if (Engine::TextLayout::Measure(*_log->runs(), width, true, scale, *metrics).height <= height) break;
    }
    _laidOutScale = Engine::Text::SizeScale();
}

void HistoryPanel::Update() {
    using Engine::Input;
    namespace Keys = Engine::Keys;
    const float wheel = Input::wheel();
    // The page is laid out again once its size is known and when the text size changes.
    if (IsOpen() && (_laidOutScale != Engine::Text::SizeScale() || !_laidOut)) {
        // Stays false until the text has a width on screen, so the layout is repeated on each
        // update until then.
        _laidOut = _log && _log->gameObject().GetComponent<Engine::RectTransform>()->screenRect().w > 0;
        Refresh();
    }
    // Returns right after opening, so the wheel step that opened the panel does not scroll it as
    // well.
    if (!IsOpen()) {
        if (Input::GetKeyDown('h') || wheel > 0) Open();
        return;
    }
    if (Input::GetKeyDown('h')) return Close();
    // Positive steps go to older entries. The cast drops fractions, so 1.6 counts as one entry; a
    // page key moves 12 / 2 = 6.
    int scroll = static_cast<int>(wheel);
    if (Input::GetKeyDown(Keys::Up)) scroll += 1;
    if (Input::GetKeyDown(Keys::Down)) scroll -= 1;
    if (Input::GetKeyDown(Keys::PageUp)) scroll += kEntriesShown / 2;
    if (Input::GetKeyDown(Keys::PageDown)) scroll -= kEntriesShown / 2;
    if (scroll != 0) Scroll(scroll);
}

void HistoryPanel::OnDestroy() {
    // Without this, destroying an open panel would leave the reading held, since Close is not run
    // here.
    if (IsOpen()) Reading::Now().held = false;
}

}  // namespace Kalvo::View::DialogSystem
