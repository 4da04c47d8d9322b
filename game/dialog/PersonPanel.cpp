/*
 * Draws a person state onto scene images looked up by sprite group. Setup collects those images
 * once, connects to the state's graphic change and draws; later that signal and OnEnable lead to
 * the same Draw. Draw clears all layers, sets the bust frame up or away, then lets each selector
 * switch its own layer back on. The state is held weakly, so a redraw after its owner has dropped
 * it does nothing.
 */
#include "game/dialog/PersonPanel.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/persons/PersonGraphicAsset.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(PersonPanel);

using Model::PersonState;
using Model::DB::PersonGraphicAsset;

namespace {
const Utils::SHash& BodyGroup() {
    static const Utils::SHash body("body");
    return body;
}
}  // namespace

// The pointer form of any_cast gives null on a wrong type instead of throwing, so a wrong type and
// an empty shared_ptr end in the same error.
void PersonPanel::Setup(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<PersonState>>(&data); p && *p) return Setup(*p);
    ThrowUnsupportedContext(data);
}

void PersonPanel::Setup(const std::shared_ptr<PersonState>& state) {
    // Checked before the binding changes, so a refused state leaves the former one connected.
    if (!state->Graphic())
        throw Engine::InvalidOperationError("PersonPanel: the state '" + state->Hash().ToString() + "' has no graphic");
    if (!_layersBuilt) BuildLayers();
    // Setting the same state again keeps its connection and only redraws. An expired _state locks
    // to null, which differs from the new state, so that one gets bound.
    if (state != _state.lock()) {
        _stateChanged = state->OnGraphicAssetChanged.Connect([this](PersonState&) { Draw(); });
        _state = state;
    }
    Draw();
}

Engine::Image* PersonPanel::Layer(const Utils::SHash& group) const {
    auto it = _sceneImageDict.find(group);
    return it == _sceneImageDict.end() ? nullptr : it->second.get();
}

// The panel may be enabled before its first Setup; there is no state to draw then.
void PersonPanel::OnEnable() {
    if (!_state.expired()) Draw();
}

// The connected lambda captures this, so the connection must end with the panel.
void PersonPanel::OnDestroy() {
    _stateChanged.Disconnect();
    _state.reset();
}

// Takes only direct children of the mask that carry both the tag and an Image. The child's name
// becomes the key that a selector's group must match. If two children share a name, the map keeps
// the later one, while _sceneImageAll keeps both, so both are still tinted and switched off.
void PersonPanel::BuildLayers() {
    _layersBuilt = true;
    if (!_mask) throw Engine::InvalidProgramError("PersonPanel: no mask");
    Engine::Transform& mask = _mask->transform();
    for (std::size_t i = 0; i < mask.childCount(); ++i) {
        Engine::GameObject& child = mask.GetChild(i)->gameObject();
        if (child.tag() != LayerTag) continue;
        Engine::Image* image = child.GetComponent<Engine::Image>();
        if (!image) continue;
        _sceneImageDict[Utils::SHash(child.name())] = image;
        _sceneImageAll.emplace_back(image);
    }
}

void PersonPanel::Draw() {
    const auto held = _state.lock();
    if (!held) return;
    PersonState& state = *held;
    const auto& asset = state.Graphic();
    if (!asset) return;  // a restored state waiting for its fetch
    if (auto* rt = gameObject().GetComponent<Engine::RectTransform>()) rt->anchoredPosition = {asset->AnchorOffset(), 0};
    const Engine::Color tint = state.IsDark ? Engine::Color{0, 0, 0, 1} : Engine::Color{1, 1, 1, 1};
    // Selectors name only the groups this state uses, so a layer left on from the last drawing
    // would stay visible if it were not switched off here.
    for (auto& image : _sceneImageAll) {
        if (!image) continue;
        image->gameObject().SetActive(false);
        image->color = tint;
    }
    ApplyBustMode(state, *asset);
    for (const auto& selector : state.Selectors()) DrawLayer(*asset, selector);
}

// Switches between the framed bust and the full figure. With a bottom offset of 200, a mask
// padding of 50 and a parent scale of 0.5, the padding becomes 25, the mask moves to y 150 and the
// frame to y 200. Only the padding takes the parent's scale.
void PersonPanel::ApplyBustMode(const PersonState& state, const PersonGraphicAsset& asset) {
    auto* maskRect = _mask->gameObject().GetComponent<Engine::RectTransform>();
    if (state.IsMasked) {
        _mask->SetEnabled(true);
        if (_bustRxf) _bustRxf->gameObject().SetActive(true);
        const Engine::Transform* parent = transform().parent();
        const float parentScale = parent ? parent->localScale().x : 1;
        _mask->padding = {0, parentScale * asset.MaskPadding(), 0, 0};
        if (maskRect) maskRect->anchoredPosition = {0, _bustBottomOffset - asset.MaskPadding()};
        if (_bustRxf) {
            _bustRxf->anchoredPosition = {asset.BustXOffset(), _bustBottomOffset};
            _bustRxf->transform().SetLocalScale({asset.BustXScale(), 1, 1});
        }
        // Both icons go off first, so a change from Call to Chat does not leave two showing.
        if (_iconCall) _iconCall->gameObject().SetActive(false);
        if (_iconChat) _iconChat->gameObject().SetActive(false);
        switch (state.Icon) {
            case Model::EPersonBustIcon::None: break;
            case Model::EPersonBustIcon::Call:
                if (_iconCall) _iconCall->gameObject().SetActive(true);
                break;
            case Model::EPersonBustIcon::Chat:
                if (_iconChat) _iconChat->gameObject().SetActive(true);
                break;
            default: throw Engine::NotImplementedError(std::to_string(static_cast<int>(state.Icon)));
        }
        // The frame's stretch must not distort the icons.
        const float unstretch = asset.BustXScale() != 0 ? 1 / asset.BustXScale() : 1;
        // A frame scale of 2 gives the icons 0.5, and 2 * 0.5 is 1 again; a mirrored frame at -1
        // gives -1, which turns them back. A scale of 0 has no inverse, so the icons keep 1.
        for (auto* icon : {_iconCall.get(), _iconChat.get()})
            if (icon) icon->transform().SetLocalScale({unstretch, 1, 1});
    } else {
        // The same mask may have shown a bust before, so its padding and offset are cleared as
        // well.
        _mask->SetEnabled(false);
        if (_bustRxf) _bustRxf->gameObject().SetActive(false);
        _mask->padding = {0, 0, 0, 0};
        if (maskRect) maskRect->anchoredPosition = {0, 0};
    }
}

void PersonPanel::DrawLayer(PersonGraphicAsset& asset, const PersonState::Selector& selector) {
    // A group without a layer means scene and data disagree, which is an error; a known layer
    // whose image is gone is passed over.
    auto it = _sceneImageDict.find(selector.groupHash);
    if (it == _sceneImageDict.end())
        throw Engine::KeyNotFoundError("PersonPanel: no layer for the group '" + selector.groupHash.ToString() + "'");
    Engine::Image* image = it->second.get();
    if (!image) return;
    // An invalid sprite hash stands for an empty layer, so the asset is not asked for a sprite.
    if (!selector.spriteHash.IsValid()) {
        image->gameObject().SetActive(false);
        image->sprite.clear();
        return;
    }
    image->gameObject().SetActive(true);
    const auto& sprite = asset.GetSprite(selector);
    image->sprite = sprite._sprite;
    const Engine::Vector2 anchor = sprite._anchor.InvertedPosition();
    if (auto* rt = image->gameObject().GetComponent<Engine::RectTransform>()) {
        rt->sizeDelta = sprite._size;
        rt->anchoredPosition = anchor;
    }
    // Only the body sets the panel's own size; the other layers stop here.
    if (selector.groupHash != BodyGroup()) return;
    auto* own = gameObject().GetComponent<Engine::RectTransform>();
    if (!own) return;
    // A body sprite of 300 by 600 at position (20, 10) makes the panel 320 by 610.
    const Engine::Vector2 size{sprite._size.x + sprite._anchor.Position().x, sprite._size.y + sprite._anchor.Position().y};
    const float dx = size.x - own->sizeDelta.x, dy = size.y - own->sizeDelta.y;
    // Compares the squared distance, so changes shorter than 0.00001 units do not write the size
    // again.
    if (dx * dx + dy * dy >= 1e-10f) own->sizeDelta = size;
}

}  // namespace Kalvo::View::DialogSystem
