#pragma once
// What the game remembers about one story character during an episode: the selected sprite per
// sprite group (saved with the restore point), the asset that draws it and display flags (not saved).
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"
#include "game/persistence/EPersonBustIcon.h"

namespace Kalvo::Model::DB { class PersonGraphicAsset; }

namespace Kalvo::Model {

class PersonState {
public:
    using Selector = Customization::SHashSelector;
    using GraphicPtr = std::shared_ptr<DB::PersonGraphicAsset>;

    // For readers of saved states; a state made by code names its person.
    PersonState() = default;
    PersonState(Utils::SHash hashName, GraphicPtr asset) : _hash(hashName), _graphic(std::move(asset)) {}
    // Copies carry the data, not the listeners.
    PersonState(const PersonState& o);
    PersonState& operator=(const PersonState& o);

    const Utils::SHash& Hash() const { return _hash; }
    const std::vector<Selector>& Selectors() const { return _selectors; }
    const GraphicPtr& Graphic() const { return _graphic; }
    const GraphicPtr& GetGraphicAsset() const { return _graphic; }

    bool IsMainCharacter = false;
    bool IsDark = false;
    bool IsMasked = false;
    EPersonBustIcon Icon = EPersonBustIcon::None;
    // Raised by ChangeGraphic.
    Engine::Event<PersonState&> OnGraphicAssetChanged;

    // Replaces the selector of the same group in place, else appends. Raises nothing.
    void ChangeState(const Selector& selector);
    void ChangeState(Utils::SHash group, Utils::SHash sprite) { ChangeState(Selector(group, sprite)); }
    void ChangeGraphic(GraphicPtr asset);
    // The sprite of the first "emotion" selector; SHash::None without one.
    Utils::SHash GetEmotionHash() const;
    std::string ToString() const;

    void Fields(Engine::Visitor& v) { v("_hash", _hash)("_selectors", _selectors); }

private:
    Utils::SHash _hash;
    std::vector<Selector> _selectors;
    GraphicPtr _graphic;
};

}  // namespace Kalvo::Model
