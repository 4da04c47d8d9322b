#pragma once
// A button that carries a category or item id and reports it when pressed; its views restyle
// when it is marked selected, and a localization key among its children shows the id's name.
// The icon variant adds the category's picture; the label variant gives access to its text.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/customization/SelectableView.h"

namespace Kalvo::View::Customization {

class HashButton : public Engine::Component {
public:
    Engine::Event<Utils::SHash> OnClick;

    virtual const Utils::SHash& Hash() const { return _hash; }
    // `id` must be valid; it becomes the key of a localization key component among the children.
    virtual void Initialize(const Utils::SHash& id);

    // Selected: not pressable, and every view shows its selected style.
    bool IsVisuallySelected() const { return _bt && !_bt->interactable; }
    void SetVisuallySelected(bool value);
    // As a press.
    void VirtualClick() { Clicked(); }
    Engine::Button* button() const { return _bt.get(); }

    void Awake() override;
    void Fields(Engine::Visitor& v) override { v("_bt", _bt)("_selectableViews", _selectableViews)("_hash", _hash); }

protected:
    Engine::Ref<Engine::Button> _bt;
    std::vector<Engine::Ref<SelectableView>> _selectableViews;
    Utils::SHash _hash;

private:
    void Clicked();
    Engine::Connection _pressed;
};

// Shows the icon "wardrobe-" + id or "garage-" + id of the icon provider.
class HashButtonIcon final : public HashButton {
public:
    void Initialize(const Utils::SHash& id) override;
    void Fields(Engine::Visitor& v) override {
        HashButton::Fields(v);
        v("_icon", _icon)("_isWardrobe", _isWardrobe);
    }

private:
    Engine::Ref<Engine::Image> _icon;
    bool _isWardrobe = true;
};

// A named button whose text is reachable (the category's localized name).
class LabelHashButton final : public HashButton {
public:
    Engine::Text* Label() const { return _label.get(); }
    void Fields(Engine::Visitor& v) override {
        HashButton::Fields(v);
        v("_label", _label);
    }

private:
    Engine::Ref<Engine::Text> _label;
};

}  // namespace Kalvo::View::Customization
