#pragma once
// The overlay root: holds the loading screen and the black screen, both hidden at the start.
#include "engine/scene/Ref.h"
#include "game/ui/UIOverlayBlackScreen.h"
#include "game/ui/UIOverlaySceneLoad.h"

namespace Kalvo::View {

class UIOverlayPanel : public UIPanel {
public:
    UIOverlaySceneLoad* UILoadScene() const { return _uiLoad.get(); }
    UIOverlayBlackScreen* UIBlackScreen() const { return _uiBlack.get(); }

    void Fields(Engine::Visitor& v) override { v("_uiLoad", _uiLoad)("_uiBlack", _uiBlack); }

protected:
    void Awake() override;

private:
    Engine::Ref<UIOverlaySceneLoad> _uiLoad;
    Engine::Ref<UIOverlayBlackScreen> _uiBlack;
};

}  // namespace Kalvo::View
