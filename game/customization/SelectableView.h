#pragma once
// Views that follow their button's selection: the plain one shows its object only while selected;
// the coloured and label variants stay visible and swap a graphic's or a text's colour.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/customization/ISelectable.h"

namespace Kalvo::View::Customization {

class SelectableView : public Engine::Component, public ISelectable {
public:
    void SetSelected(bool selected) override { gameObject().SetActive(selected); }
};

class SelectableColoredView final : public SelectableView {
public:
    Engine::Ref<Engine::Graphic> element;
    Engine::Color _normal{1, 1, 1, 1}, _selected{1, 1, 1, 1};

    void SetSelected(bool selected) override {
        if (element) element->color = selected ? _selected : _normal;
    }
    void Fields(Engine::Visitor& v) override { v("element", element)("_normal", _normal)("_selected", _selected); }
};

class SelectableLabelView final : public SelectableView {
public:
    Engine::Ref<Engine::Text> _label;
    Engine::Color _normal{1, 1, 1, 1}, _selected{1, 1, 1, 1};

    void SetSelected(bool selected) override {
        if (_label) _label->color = selected ? _selected : _normal;
    }
    void Fields(Engine::Visitor& v) override { v("_label", _label)("_normal", _normal)("_selected", _selected); }
};

}  // namespace Kalvo::View::Customization
