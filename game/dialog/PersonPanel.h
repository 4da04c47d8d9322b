#pragma once
// One side of the dialog screen's person display: a person drawn as a stack of layer images, one
// per sprite group, in full, dark (a black silhouette) or as a bust in a frame with a call or chat
// icon. Layer objects sit below the mask, tagged "PersonImageLayer" and named after their group.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SHash.h"
#include "game/persistence/PersonState.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class PersonPanel final : public UIPanel {
public:
    static constexpr const char* LayerTag = "PersonImageLayer";

    // Takes a std::shared_ptr<Model::PersonState>; anything else is not implemented.
    void Setup(const std::any& data) override;
    void Setup(const std::shared_ptr<Model::PersonState>& state);
    std::shared_ptr<Model::PersonState> State() const { return _state.lock(); }
    // The layer image of a group, or null.
    Engine::Image* Layer(const Utils::SHash& group) const;

    void Fields(Engine::Visitor& v) override {
        v("_mask", _mask)("_bustRxf", _bustRxf)("_iconCall", _iconCall)("_iconChat", _iconChat)(
            "_bustBottomOffset", _bustBottomOffset);
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Draw();
    void BuildLayers();
    void ApplyBustMode(const Model::PersonState& state, const Model::DB::PersonGraphicAsset& asset);
    void DrawLayer(Model::DB::PersonGraphicAsset& asset, const Model::PersonState::Selector& selector);

    Engine::Ref<Engine::RectMask> _mask;
    Engine::Ref<Engine::RectTransform> _bustRxf;
    Engine::Ref<Engine::Image> _iconCall, _iconChat;
    float _bustBottomOffset = 200;

    bool _layersBuilt = false;
    std::unordered_map<Utils::SHash, Engine::Ref<Engine::Image>> _sceneImageDict;
    std::vector<Engine::Ref<Engine::Image>> _sceneImageAll;
    std::weak_ptr<Model::PersonState> _state;  // the manager owns it; a restore may replace it
    Engine::Connection _stateChanged;
};

}  // namespace Kalvo::View::DialogSystem
