/*
 * Finds the post-processing volume by its tag and chooses which of two fades draws the black
 * screen. GetBlackScreen prefers the UI overlay and falls back to the volume, so callers work
 * through one interface whichever is behind it. Both fades hold their target through a Ref and do
 * nothing when it is null.
 */
#include "game/cinematics/PostProcessProvider.h"

#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Manager.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "game/ui/UIOverlayBlackScreen.h"

namespace Kalvo::Controller {

namespace {

class BlackScreenByOverlay final : public IBlackScreener {
public:
    explicit BlackScreenByOverlay(View::UIOverlayBlackScreen* overlay) : _overlay(overlay) {}
    void AlphaBlack(float alpha) override {
        if (_overlay) _overlay->Setup(std::any(alpha));
    }

private:
    Engine::Ref<View::UIOverlayBlackScreen> _overlay;
};

class BlackScreenByExposure final : public IBlackScreener {
public:
    explicit BlackScreenByExposure(Engine::PostProcessVolume* volume) : _volume(volume) {}
    void AlphaBlack(float alpha) override {
        if (!_volume) return;
        auto& fade = _volume->profile().fade;
        // At alpha 0 the effect is switched off rather than drawn fully clear; a value above 0
        // switches it on again.
        fade.active = alpha > 0;
        fade.alpha = alpha;
    }

private:
    Engine::Ref<Engine::PostProcessVolume> _volume;
};

}  // namespace

Engine::PostProcessVolume* PostProcessProvider::FindVolume() {
    Engine::GameObject* root = Engine::Scenes().FindWithTag(Const::Tags::PostProccessRoot);
    if (!root) return nullptr;
    auto* volume = root->GetComponent<Engine::PostProcessVolume>();
    // With NDEBUG defined the assertion is gone, and a tagged object without a volume gives
    // nullptr as well.
    assert(volume && "the PostProccessRoot object has no post-processing volume");
    return volume;
}

std::unique_ptr<IBlackScreener> PostProcessProvider::GetBlackScreen() {
    auto* locator = Managers::Manager::ObjectLocator();
    // The overlay is looked up only when an object with the tag exists; if Locate finds none,
    // control falls through to the volume.
    if (locator && Engine::Scenes().FindWithTag(Const::Tags::InitUIRoot))
        if (auto* overlay = locator->Locate<View::UIOverlayBlackScreen>(Const::Tags::InitUIRoot, false))
            return std::make_unique<BlackScreenByOverlay>(overlay);
    if (auto* volume = FindVolume()) return std::make_unique<BlackScreenByExposure>(volume);
    return nullptr;
}

}  // namespace Kalvo::Controller
