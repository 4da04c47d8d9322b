#pragma once
// The base of every customization item kind: its id. Car item kinds derive from it.
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::Customization {

class CustomizationItem {
public:
    CustomizationItem() = default;
    explicit CustomizationItem(Utils::SHash hash) : _hash(hash) {}
    virtual ~CustomizationItem() = default;

    const Utils::SHash& Hash() const { return _hash; }
    virtual void Fields(Engine::Visitor& v) { v("_hash", _hash); }

    Utils::SHash _hash;
};

// An item with a picture (a sprite's resource path).
class ItemWithIcon : public CustomizationItem {
public:
    using CustomizationItem::CustomizationItem;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("icon", icon);
    }

    std::string icon;
};

}  // namespace Kalvo::Model::Customization
