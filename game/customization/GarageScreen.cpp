/*
 * Builds the garage's interface in code and turns button presses into events. Setup makes the
 * fixed rows once and ends in OpenCategory, which empties the tab, item and buy rows and fills
 * them again from the cart. A press on a tab, an item or the buy button stores a category in
 * _reopen and raises an event; the next Update reopens that category, so the rows show the cart as
 * it stands by then. Only the cart's address is kept, so the cart must stay alive as long as the
 * screen uses it.
 */
#include "game/customization/GarageScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customization/Cart.h"
#include "game/customization/Inventory.h"
#include "game/economy/PriceProvider.h"

namespace Kalvo::View::Customization {

namespace {

constexpr Engine::Color kPanel{0.05f, 0.06f, 0.08f, 0.82f};
constexpr Engine::Color kButton{0.16f, 0.18f, 0.23f, 1};
constexpr Engine::Color kSelected{0.85f, 0.18f, 0.2f, 1};

// Reuses the object's RectTransform and adds one only when it is missing, so a second call on the
// same object gets the same component.
Engine::RectTransform& Rect(Engine::GameObject& o) {
    auto* r = o.GetComponent<Engine::RectTransform>();
    return r ? *r : o.AddComponent<Engine::RectTransform>();
}

Engine::Text& Label(Engine::GameObject& parent, const char* name, float size) {
    auto& o = Engine::GameObject::Create(name, &parent.transform());
    Rect(o).Stretch();
    auto& text = o.AddComponent<Engine::Text>();
    text.SetFontSize(size);
    // The label covers its whole parent, so it is left out of hit testing and the pointer lands on
    // what is beneath it.
    text.raycastTarget = false;
    return text;
}

// "wheels_star" -> "Wheels star": ids read as words on the buttons.
std::string Words(const std::string& id) {
    std::string s = id;
    for (char& c : s)
        if (c == '_') c = ' ';
    // Only a lower-case ASCII letter is raised: "4x4_rims" becomes "4x4 rims", and an empty id
    // stays empty.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

// y0 and y1 are fractions of the screen object's height. With a zero sizeDelta the anchors alone
// set the size: 0.16 to 0.22 on a height of 1000 gives a row 60 high, and the padding of 6 above
// and below leaves 48 for its buttons.
Engine::GameObject& GarageScreen::Bar(const char* name, float y0, float y1) {
    auto& o = Engine::GameObject::Create(name, &transform());
    auto& r = Rect(o);
    r.anchorMin = {0, y0};
    r.anchorMax = {1, y1};
    r.sizeDelta = {0, 0};
    auto& row = o.AddComponent<Engine::HorizontalLayoutGroup>();
    row.paddingLeft = row.paddingRight = row.paddingTop = row.paddingBottom = 6;
    row.spacing = 6;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = true;
    o.AddComponent<Engine::Image>().color = kPanel;
    return o;
}

// The selected flag changes only the colour, so a selected button can still be pressed. Connecting
// a handler is left to the caller.
Engine::GameObject& GarageScreen::AddButton(Engine::GameObject& row, const std::string& name, const std::string& label,
                                            bool selected) {
    auto& o = Engine::GameObject::Create(name, &row.transform());
    Rect(o);
    o.AddComponent<Engine::Image>().color = selected ? kSelected : kButton;
    o.AddComponent<Engine::Button>();
    Label(o, "Label", 16).SetText(label);
    return o;
}

void GarageScreen::Setup(const Model::Customization::Cart& cart) {
    _cart = &cart;
    // _tabs also marks the rows as built. A later Setup swaps the cart and reopens its first
    // category without adding a second set of rows or handlers.
    if (!_tabs) {
        _description = &Label(Engine::GameObject::Create("Car", &transform()), "Text", 16);
        auto& top = Rect(_description->transform().parent()->gameObject());
        top.anchorMin = {0, 0.86f};
        top.anchorMax = {1, 0.97f};
        top.sizeDelta = {0, 0};
        _notice = &Label(Engine::GameObject::Create("Notice", &transform()), "Text", 22);
        _notice->SetBold(true);
        _buy = &Bar("BuyNow", 0.22f, 0.28f);
        _tabs = &Bar("Categories", 0.16f, 0.22f);
        _items = &Bar("Items", 0.08f, 0.16f);
        _actions = &Bar("Actions", 0.0f, 0.08f);
        auto connect = [this](Engine::GameObject& b, auto f) {
            // Kept apart from _tabButtons because the action buttons survive a change of category,
            // while OpenCategory clears the other list.
            _screenEvents.push_back(b.GetComponent<Engine::Button>()->onClick.Connect(f));
        };
        connect(AddButton(*_actions, "Back", "Back", false), [this] { OnBackClicked(); });
        connect(AddButton(*_actions, "Interior", "Interior", false), [this] {
            // Flipped before the event, so listeners receive the new state: the first press sends
            // true.
            _zoomed = !_zoomed;
            OnZoomClicked(_zoomed);
        });
        connect(AddButton(*_actions, "Done", "Done", false), [this] { OnPlayClicked(); });
    }
    OpenCategory(cart.FirstCategory());
}

void GarageScreen::OpenCategory(const Utils::SHash& category) {
    if (!_cart || !_tabs) return;
    _open = category;
    // The actions row is not in this list and keeps its buttons. The index walk counts on Destroy
    // leaving the child list unchanged until the loop is over; if it shrank at once, every second
    // child would be skipped.
    for (auto* row : {_tabs.get(), _items.get(), _buy.get()})
        for (std::size_t i = 0; i < row->transform().childCount(); ++i)
            Engine::Destroy(row->transform().GetChild(i)->gameObject());
    _tabButtons.clear();
    for (const Utils::SHash& cat : _cart->Filter().GetCategories()) {
        auto& b = AddButton(*_tabs, cat.ToString(), Words(cat.ToString()), cat == category);
        // The category is captured by value, since the loop's reference is gone by the time the
        // button is pressed.
        _tabButtons.push_back(b.GetComponent<Engine::Button>()->onClick.Connect([this, cat] {
            _reopen = cat;
            OnCategorySelected(cat);
        }));
    }
    const Utils::SHash& selected = _cart->GetSelectedOfCategory(category);
    bool buyable = false;
    for (const Utils::SHash& item : _cart->GetItemsOfCategory(category)) {
        // Premium items the player does not own show their price in coins.
        const int price = _cart->Price().HasItem(item) ? _cart->Price().GetPrice(item) : 0;
        // This lookup throws for a category the inventory lacks, so a category with items in the
        // cart must exist there too.
        const bool owned = _cart->GetInventory().HasItem(category, item);
        // An unowned "wheels_star" priced at 50 reads "Wheels star 50c"; once owned, or with a
        // price of 0, it reads "Wheels star".
        const std::string label = Words(item.ToString()) + (price > 0 && !owned ? " " + std::to_string(price) + "c" : "");
        auto& b = AddButton(*_items, item.ToString(), label, item == selected);
        _tabButtons.push_back(b.GetComponent<Engine::Button>()->onClick.Connect([this, category, item] {
            _reopen = category;
            OnItemSelected(category, item);
        }));
        // The premium item tried on can be bought on its own.
        if (item == selected && price > 0 && !owned) {
            buyable = true;
            auto& buy = AddButton(*_buy, "Buy", "Buy " + Words(item.ToString()) + " for " + std::to_string(price) + "c", true);
            _tabButtons.push_back(buy.GetComponent<Engine::Button>()->onClick.Connect([this, category, item] {
                _reopen = category;
                OnItemBought(Model::Customization::SHashSelector(category, item));
            }));
        }
    }
    // Without a purchase to offer the whole row is hidden, as its background would otherwise
    // remain as an empty strip.
    _buy->SetActive(buyable);
}

void GarageScreen::Update() {
    // Rebuilt here, not in a button's own click handler, which the rebuild would disconnect.
    if (!_reopen.IsValid()) return;
    // Copied before the reset because OpenCategory takes a reference: passing _reopen itself would
    // hand it None. If two presses come before this runs, the later one decides the category.
    const Utils::SHash category = _reopen;
    _reopen = Utils::SHash::None;
    OpenCategory(category);
}

// Text sent before Setup has built the label is dropped, not kept for later.
void GarageScreen::ShowNotice(const std::string& text) {
    if (_notice) _notice->SetText(text);
}

void GarageScreen::Describe(const std::string& text) {
    if (_description) _description->SetText(text);
}

}  // namespace Kalvo::View::Customization
