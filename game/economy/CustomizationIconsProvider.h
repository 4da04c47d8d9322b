#pragma once
// The category icons of the customization screens ("wardrobe-" / "garage-" + category id), at
// catalog address "customization-icons-provider":
//   {"_hash": {"_str": "icons"}, "_groups": [{"group": {"_str": "wardrobe-hair_type"}, "sprite": "icons/hair"}]}
// One shared instance, loaded on first use.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::DB {

struct CustomizationGroup {
    Utils::SHash group;  // icon id
    std::string sprite;  // the icon picture's sprite name
    bool IsValid() const { return group.IsValid(); }
    void Fields(Engine::Visitor& v) { v("group", group)("sprite", sprite); }
};

class CustomizationIconsProvider : public AssetItem {
public:
    static inline std::shared_ptr<CustomizationIconsProvider> _instance;

    std::vector<CustomizationGroup> _groups;

    // Loads the shared instance through the asset locator on first use, then GetIconP.
    static Engine::Task<std::string> GetIcon(Utils::SHash group);
    // The sprite of the first record with the id; else the invalid-program error
    // "Product was not found: <id>".
    const std::string& GetIconP(const Utils::SHash& group) const;

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("_groups", _groups);
    }
};

}  // namespace Kalvo::Model::DB
