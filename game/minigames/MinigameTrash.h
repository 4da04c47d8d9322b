#pragma once
// The tapping minigame: each tap on the panel plays the next section of the scene's timeline
// (one load thrown out) with the panel hidden meanwhile; the tap after the last section ends it.
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Connection.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "game/minigames/MinigameBase.h"

namespace Kalvo::View {
class UIMinigameTrash;
}

namespace Kalvo::Controller {

class LoopController;

class MinigameTrash final : public MinigameBase {
public:
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    // Started by each tap, which does not wait for it.
    Engine::Task<> OnTapped();

    int taps() const { return _taps; }
    bool isRunning() const { return _isRunning; }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<View::UIMinigameTrash> _ui;
    Engine::Ref<LoopController> _loopController;
    std::vector<std::string> _animations;
    std::optional<Engine::TaskCompletionSource<>> _tcs;
    Engine::CancellationRegistration _cancel;
    bool _isRunning = false;
    int _taps = 0;
    Engine::Connection _tap;
};

}  // namespace Kalvo::Controller
