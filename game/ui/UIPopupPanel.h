#pragma once
// The second popup variant, keyed by a hash: plays its opening sound when shown, and the button
// sound chosen from the answer.
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/SHash.h"
#include "game/ui/EPopupButtons.h"
#include "game/ui/PopupResult.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIPopupPanel : public UIPanel, public virtual IResultPanel<EPopupButtons> {
public:
    void Show() override;
    Utils::SHash Hash() const { return _hash; }
    Engine::Task<EPopupButtons> GetResultAsync(Engine::CancellationToken token) override;
    // "but_close" for Close and Left, "but_switch" for Right; NotImplementedError otherwise.
    static std::string SoundFor(EPopupButtons result);

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    void Answer(EPopupButtons button);

    Utils::SHash _hash;
    Engine::Ref<Engine::Button> _btClose, _btLeft, _btRight;
    PopupResult _tcs;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
